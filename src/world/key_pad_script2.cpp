/*
 * Gives the base the piano's code and the address of the piano lock's own flag.
 */
#include "world/key_pad_script2.h"

#include "world/password_door_script2.h"

namespace bm {

KeyPadScript2::KeyPadScript2() : KeypadEntry(kCode, PasswordDoorScript2::isPasswordDoorUnlocked) {}

}  // namespace bm
