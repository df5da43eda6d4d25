/*
 * Prepares what the racer tests share: layers, registered racer content and the game database, all
 * set up in the constructor before a test body runs. The helpers then turn registered templates
 * into live objects, from a bare copy to a racer wearing a skin, and provide ground to stand on.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/racers/RacerContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/services/Resources.h"
#include "game/data/GameDatabase.h"
#include "game/data/GameDatabaseLoader.h"
#include "game/level/GameLayers.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/PlayerSkin.h"

namespace stackfall_test {

// A physics runtime with the racers' content registered and the repository's database loaded.
class RacerFixture : public PhysicsFixture {
public:
    // The environment variable wins when it is set and not empty. Otherwise the root is found from
    // this header's own path: the four parent_path calls step up through racers, content and tests
    // to the root.
    static std::filesystem::path ContentFolder() {
        const char* source = std::getenv("STACKFALL_SOURCE_DIR");
        const std::filesystem::path root =
            source && *source ? std::filesystem::path(source)
                              : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
        return root / "content";
    }

    RacerFixture() {
        Stackfall::GameLayers::Setup();
        Stackfall::RacerContent::Register();
        std::vector<std::string> errors;
        loaded = Stackfall::GameDatabaseLoader::Load(ContentFolder() / "data", db, errors);
        // Each loading error is reported as a failure of its own without stopping the constructor,
        // so one run lists them all and Init still follows.
        for (const std::string& error : errors) ADD_FAILURE() << error;
        db.Init();
    }

    // A live copy of a template, active.
    static engine::GameObject* Spawn(const std::string& path) {
        engine::GameObject* prefab = engine::Resources::Load(path);
        // Hands a missing template back as null, leaving the caller to assert on it.
        if (!prefab) return nullptr;
        auto* copy = engine::Object::Instantiate(prefab);
        copy->SetActive(true);
        return copy;
    }

    // A racer of the player template wearing the skin at `skinPath`, standing at `feet`.
    Stackfall::PlayerCharacter* Racer(const engine::Vector3& feet, const std::string& skinPath = "Skins/Default") {
        engine::GameObject* prefab = engine::Resources::Load("Racers/Player");
        auto* go = engine::Object::Instantiate(prefab);
        // The position is set before activation, so the racer is already at its place when its
        // components wake.
        go->transform()->SetPosition(feet);
        go->SetActive(true);
        auto* chara = go->GetComponent<Stackfall::PlayerCharacter>();
        // A path that loads nothing leaves the racer without a skin, which lets a test attach one
        // of its own.
        if (engine::GameObject* skin = engine::Resources::Load(skinPath)) {
            chara->AttachSkin(engine::Object::Instantiate(skin)->GetComponent<Stackfall::PlayerSkin>());
        }
        return chara;
    }

    // A ground slab whose top lies at height y.
    engine::BoxCollider* Ground(float y = 0.0f) {
        engine::BoxCollider* floor = Floor(y);
        // Moves the plain floor to the ground layer, as the slab has to count as ground for
        // racers.
        floor->gameObject()->SetLayer(Stackfall::GameLayers::GROUND);
        return floor;
    }

    Stackfall::GameDatabase db;
    bool loaded = false;
};

}  // namespace stackfall_test
