/*
 * Keeps the found state of eight pictures in step across the settings store, the static flags and
 * the pages of the book. On creation, awake loads each key into its flag and picks one page of
 * each pair; later ActivatePicture changes pages, flag and key together for a single picture.
 * Picture numbers run from 1 to 8 and become zero-based indexes into the tables, so the order of
 * the tables matters.
 */
#include "state/save_manager.h"

#include "core/engine/engine.h"
#include "core/store/store_system.h"
#include "state/game_manager.h"

namespace bm {

bool SaveManager::isPicture1On = false;
bool SaveManager::isPicture2On = false;
bool SaveManager::isPicture3On = false;
bool SaveManager::isPicture4On = false;
bool SaveManager::isPicture5On = false;
bool SaveManager::isPicture6On = false;
bool SaveManager::isPicture7On = false;
bool SaveManager::isPicture8On = false;

namespace {

// Entry n - 1 belongs to picture n, in the same order as kFlags. These strings are the saved
// names: after a change, earlier finds would read as the default 0, that is, not found.
constexpr std::array<const char*, SaveManager::kPictures> kKeys = {
    "IsPicture1On", "IsPicture2On", "IsPicture3On", "IsPicture4On",
    "IsPicture5On", "IsPicture6On", "IsPicture7On", "IsPicture8On"};

// Hidden and shown pages alternate, so picture 3 uses entries 4 and 5. The entries are pointers to
// members because the pages belong to an instance, which pageHidden and pageShown supply through
// this.
constexpr std::array<Ref<GameObject> SaveManager::*, 2 * SaveManager::kPictures> kPages = {
    &SaveManager::PictureBook1Hidden, &SaveManager::PictureBook1Shown, &SaveManager::PictureBook2Hidden,
    &SaveManager::PictureBook2Shown,  &SaveManager::PictureBook3Hidden, &SaveManager::PictureBook3Shown,
    &SaveManager::PictureBook4Hidden, &SaveManager::PictureBook4Shown, &SaveManager::PictureBook5Hidden,
    &SaveManager::PictureBook5Shown,  &SaveManager::PictureBook6Hidden, &SaveManager::PictureBook6Shown,
    &SaveManager::PictureBook7Hidden, &SaveManager::PictureBook7Shown, &SaveManager::PictureBook8Hidden,
    &SaveManager::PictureBook8Shown};

void show(Ref<GameObject>& object, bool on) { object->setActive(on); }

}  // namespace

void SaveManager::reflect(ClassBuilder<SaveManager>& c) {
    c.staticField("isPicture1On", &SaveManager::isPicture1On);
    c.staticField("isPicture2On", &SaveManager::isPicture2On);
    c.staticField("isPicture3On", &SaveManager::isPicture3On);
    c.staticField("isPicture4On", &SaveManager::isPicture4On);
    c.staticField("isPicture5On", &SaveManager::isPicture5On);
    c.staticField("isPicture6On", &SaveManager::isPicture6On);
    c.staticField("isPicture7On", &SaveManager::isPicture7On);
    c.staticField("isPicture8On", &SaveManager::isPicture8On);
    c.field("PictureUI", &SaveManager::PictureUI);
    c.field("GamePicture", &SaveManager::GamePicture);
    c.field("BoxClose", &SaveManager::BoxClose);
    c.field("BoxOpen", &SaveManager::BoxOpen);
    c.field("GamePictureTrigger", &SaveManager::GamePictureTrigger);
    c.field("BoxTrigger", &SaveManager::BoxTrigger);
    c.field("PictureBook", &SaveManager::PictureBook);
    c.field("PictureBook1Hidden", &SaveManager::PictureBook1Hidden);
    c.field("PictureBook1Shown", &SaveManager::PictureBook1Shown);
    c.field("PictureBook2Hidden", &SaveManager::PictureBook2Hidden);
    c.field("PictureBook2Shown", &SaveManager::PictureBook2Shown);
    c.field("PictureBook3Hidden", &SaveManager::PictureBook3Hidden);
    c.field("PictureBook3Shown", &SaveManager::PictureBook3Shown);
    c.field("PictureBook4Hidden", &SaveManager::PictureBook4Hidden);
    c.field("PictureBook4Shown", &SaveManager::PictureBook4Shown);
    c.field("PictureBook5Hidden", &SaveManager::PictureBook5Hidden);
    c.field("PictureBook5Shown", &SaveManager::PictureBook5Shown);
    c.field("PictureBook6Hidden", &SaveManager::PictureBook6Hidden);
    c.field("PictureBook6Shown", &SaveManager::PictureBook6Shown);
    c.field("PictureBook7Hidden", &SaveManager::PictureBook7Hidden);
    c.field("PictureBook7Shown", &SaveManager::PictureBook7Shown);
    c.field("PictureBook8Hidden", &SaveManager::PictureBook8Hidden);
    c.field("PictureBook8Shown", &SaveManager::PictureBook8Shown);
    c.field("UIclose", &SaveManager::UIclose);
    c.field("UIopen", &SaveManager::UIopen);
    c.operation("OpenPictureBook", &SaveManager::OpenPictureBook);
    c.operation("ClosePictureBook", &SaveManager::ClosePictureBook);
    c.operation("ClosePictureUI", &SaveManager::ClosePictureUI);
    // Registered operations take no argument here, so each picture number has its own wrapper
    // around the private ActivatePicture(int).
    c.operation("ActivatePicture1", &SaveManager::ActivatePicture1);
    c.operation("ActivatePicture2", &SaveManager::ActivatePicture2);
    c.operation("ActivatePicture3", &SaveManager::ActivatePicture3);
    c.operation("ActivatePicture4", &SaveManager::ActivatePicture4);
    c.operation("ActivatePicture5", &SaveManager::ActivatePicture5);
    c.operation("ActivatePicture6", &SaveManager::ActivatePicture6);
    c.operation("ActivatePicture7", &SaveManager::ActivatePicture7);
    c.operation("ActivatePicture8", &SaveManager::ActivatePicture8);
}

// Returns a reference, so callers can assign the static as well as read it. n must lie within 1 to
// kPictures: 1 gives entry 0 and 8 gives entry 7, and other values would index outside the table.
bool& SaveManager::pictureFlag(int n) {
    static constexpr std::array<bool*, kPictures> kFlags = {&isPicture1On, &isPicture2On, &isPicture3On,
                                                            &isPicture4On, &isPicture5On, &isPicture6On,
                                                            &isPicture7On, &isPicture8On};
    return *kFlags[static_cast<size_t>(n - 1)];
}

const char* SaveManager::pictureKey(int n) { return kKeys[static_cast<size_t>(n - 1)]; }

bool SaveManager::readPicture(Engine& engine, int n) {
    // The comparison binds tighter than the assignment, so the flag receives true or false and
    // that same value is returned. A missing key yields false and overwrites a flag that was true.
    return pictureFlag(n) = engine.system<StoreSystem>()->getInt(pictureKey(n), 0) == 1;
}

Ref<GameObject>& SaveManager::pageHidden(int n) { return this->*kPages[static_cast<size_t>(2 * (n - 1))]; }
Ref<GameObject>& SaveManager::pageShown(int n) { return this->*kPages[static_cast<size_t>(2 * (n - 1) + 1)]; }

// Sets both pages of each pair, so the result doesn't depend on how the scene left them. If only
// key 3 holds 1, page 3 shows its picture and the other seven show their placeholders.
void SaveManager::awake() {
    for (int n = 1; n <= kPictures; ++n) {
        const bool found = readPicture(engine(), n);
        show(pageHidden(n), !found);
        show(pageShown(n), found);
    }
}

// The clip goes through the GameManager's audio source, not one of this object's own, so a
// GameManager has to exist before a book or panel sound is played.
void SaveManager::playShared(const std::shared_ptr<const AudioClip>& clip) {
    GameManager::Instance(engine())->audioSource->PlayOneShot(clip);
}

void SaveManager::OpenPictureBook() {
    PictureBook->setActive(true);
    playShared(UIopen);
}

void SaveManager::ClosePictureBook() {
    PictureBook->setActive(false);
    playShared(UIclose);
}

void SaveManager::ClosePictureUI() {
    PictureUI->setActive(false);
    playShared(UIclose);
}

// Besides the pages of n it uses the level's own panel, picture and box references, which a menu's
// instance doesn't hold. A repeated call for the same n ends in the same state and plays the sound
// again.
void SaveManager::ActivatePicture(int n) {
    PictureUI->setActive(false);
    BoxTrigger->setActive(false);
    GamePicture->setActive(false);
    GamePictureTrigger->setActive(false);
    // The book opens on the new picture.
    PictureBook->setActive(true);
    // The pages are swapped here because awake, the other place that chooses them, has already
    // run.
    pageHidden(n)->setActive(false);
    pageShown(n)->setActive(true);
    BoxClose->setActive(false);
    BoxOpen->setActive(true);
    // Flag and key change together: a flag set alone would be lost at the next readPicture, which
    // overwrites it from the store. The key must be exactly 1 to count there.
    pictureFlag(n) = true;
    engine().system<StoreSystem>()->setInt(pictureKey(n), 1);
    playShared(UIclose);
}

}  // namespace bm
