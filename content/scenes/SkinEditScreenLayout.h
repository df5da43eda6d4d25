#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

class SkinEditScreen;

// The bare wardrobe page: a title and an empty list, built inactive under `parent`.
//
// Stable scene paths below `parent`:
//   SkinEditScreen/Title
//   SkinEditScreen/List
class SkinEditScreenLayout {
public:
    static SkinEditScreen* Build(engine::GameObject* parent);
};

}  // namespace Stackfall
