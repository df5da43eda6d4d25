#pragma once

#include "engine/core/GameObject.h"
#include "framework/tweening/Tweening.h"
#include "support/RuntimeFixture.h"

namespace stackfall_test {

// The tweeners these tests add run linearly, so that a value part-way through is plain arithmetic.
class LinearTweenerFixture : public RuntimeFixture {
protected:
    template <class T>
    T* AddTweener(engine::GameObject* go) {
        T* tweener = go->AddComponent<T>();
        tweener->mode = OrvexGameUtils::Tweening::TweeningMode::Linear;
        return tweener;
    }
};

}  // namespace stackfall_test
