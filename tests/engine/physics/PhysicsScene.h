#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/PhysicsLevel.h"
#include "support/RuntimeFixture.h"

namespace stackfall_test {

// Writes "+name" on trigger enter and "-name" on exit; an optional hook runs on enter.
class TriggerLog : public engine::Cloneable<TriggerLog, engine::Behaviour> {
public:
    void OnTriggerEnter(engine::Collider* other) override {
        events.push_back("+" + other->name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(engine::Collider* other) override { events.push_back("-" + other->name()); }

    std::vector<std::string> events;
    std::function<void(engine::Collider*)> onEnter;
};

// Sets a body's velocity before every physics step, as a character controller does.
class VelocityDriver : public engine::Cloneable<VelocityDriver, engine::Behaviour> {
public:
    void FixedUpdate() override {
        if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(velocity);
    }
    engine::Vector3 velocity;
};

// A runtime with a few builders for physics scenes; each Steps() frame runs exactly one physics step.
class PhysicsFixture : public RuntimeFixture {
public:
    static constexpr float STEP = 0.02f;
    using RuntimeFixture::Make;
    using RuntimeFixture::Step;

    void Steps(int count) { Step(count, STEP); }

    engine::BoxCollider* Box(const std::string& name, const engine::Vector3& position,
                             const engine::Vector3& size, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = Make(name, parent);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // A large floor whose top face lies at height y.
    engine::BoxCollider* Floor(float y = 0.0f) {
        return Box("Floor", engine::Vector3(0.0f, y - 0.5f, 0.0f), engine::Vector3(40.0f, 1.0f, 40.0f));
    }
    // A dynamic upright capsule standing on its feet at position, without gravity and with rotation locked.
    engine::CapsuleCollider* Runner(const std::string& name, const engine::Vector3& feet, float radius = 0.3f,
                                    float height = 1.8f) {
        engine::GameObject* go = Make(name);
        go->transform()->SetPosition(feet);
        return PhysicsLevel::AddRunnerBody(*go, radius, height);
    }
};

}  // namespace stackfall_test
