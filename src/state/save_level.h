#pragma once
// What SaveLevel1 … SaveLevel8 share: when the level starts, its picture, the
// picture's trigger, the box (closed or open) and the box trigger are set from
// the store, as found or not found; the odd levels also switch their child
// character between its earlier and its later form. Each level carries the
// one of its own number.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class SaveLevel : public Behaviour {
public:
    Ref<GameObject> GamePicture;
    Ref<GameObject> GamePictureTrigger;
    Ref<GameObject> BoxClose;
    Ref<GameObject> BoxOpen;
    Ref<GameObject> BoxTrigger;

    int pictureNumber() const { return number_; }

protected:
    explicit SaveLevel(int number) : number_(number) {}

    // The five level objects, registered by every level's class.
    template <class T>
    static void reflectLevelObjects(ClassBuilder<T>& c) {
        c.field("GamePicture", &T::GamePicture);
        c.field("GamePictureTrigger", &T::GamePictureTrigger);
        c.field("BoxClose", &T::BoxClose);
        c.field("BoxOpen", &T::BoxOpen);
        c.field("BoxTrigger", &T::BoxTrigger);
    }
    // Reads the level's picture from the store and sets the objects; `earlier` and
    // `later` are the child character's two forms, null in the even levels.
    void restore(Ref<GameObject>* earlier, Ref<GameObject>* later);

private:
    int number_;
};

}  // namespace bm
