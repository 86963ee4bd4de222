#pragma once
// The picture book and the act of taking a found picture into it. A level's
// SaveManager holds that level's picture objects and the book; a menu's holds
// only the book. Each of the eight pictures is found once and then kept in
// the settings store under "IsPicture1On" … "IsPicture8On" (1 = found),
// mirrored for the run in the statics isPicture1On … isPicture8On.
#include <array>
#include <memory>

#include "core/audio/audio_clip.h"
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class SaveManager : public Behaviour {
public:
    static void reflect(ClassBuilder<SaveManager>& c);

    static constexpr int kPictures = 8;

    // One value per run; each is replaced from the store whenever a SaveManager, or the
    // SaveLevel of the same number, is created.
    static bool isPicture1On, isPicture2On, isPicture3On, isPicture4On, isPicture5On, isPicture6On, isPicture7On,
        isPicture8On;
    // Picture n (1 … 8): its static and its store key.
    static bool& pictureFlag(int n);
    static const char* pictureKey(int n);
    // Reads picture n's key (default 0); only exactly 1 counts as found. Sets the static.
    static bool readPicture(Engine& engine, int n);

    Ref<GameObject> PictureUI;  // the panel that shows the level's found picture
    Ref<GameObject> GamePicture;
    Ref<GameObject> BoxClose;
    Ref<GameObject> BoxOpen;
    Ref<GameObject> GamePictureTrigger;
    Ref<GameObject> BoxTrigger;
    Ref<GameObject> PictureBook;
    // Page n: the placeholder while picture n is missing, and picture n itself.
    Ref<GameObject> PictureBook1Hidden, PictureBook1Shown, PictureBook2Hidden, PictureBook2Shown, PictureBook3Hidden,
        PictureBook3Shown, PictureBook4Hidden, PictureBook4Shown, PictureBook5Hidden, PictureBook5Shown,
        PictureBook6Hidden, PictureBook6Shown, PictureBook7Hidden, PictureBook7Shown, PictureBook8Hidden,
        PictureBook8Shown;
    std::shared_ptr<const AudioClip> UIclose;
    std::shared_ptr<const AudioClip> UIopen;

    void awake() override;

    void OpenPictureBook();
    void ClosePictureBook();
    // Hides the level's picture panel without taking the picture.
    void ClosePictureUI();
    void ActivatePicture1() { ActivatePicture(1); }
    void ActivatePicture2() { ActivatePicture(2); }
    void ActivatePicture3() { ActivatePicture(3); }
    void ActivatePicture4() { ActivatePicture(4); }
    void ActivatePicture5() { ActivatePicture(5); }
    void ActivatePicture6() { ActivatePicture(6); }
    void ActivatePicture7() { ActivatePicture(7); }
    void ActivatePicture8() { ActivatePicture(8); }

private:
    // Takes picture n into the book, stores it and opens the level's box.
    void ActivatePicture(int n);
    Ref<GameObject>& pageHidden(int n);
    Ref<GameObject>& pageShown(int n);
    void playShared(const std::shared_ptr<const AudioClip>& clip);
};

}  // namespace bm
