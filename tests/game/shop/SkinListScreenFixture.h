#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/services/AdvertService.h"
#include "engine/services/Analytics.h"
#include "engine/services/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdManager.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "framework/tweening/ScaleTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/ads/AdOverlay.h"
#include "game/app/GameApp.h"
#include "game/data/GameDatabaseLoader.h"
#include "game/racers/PlayerSkin.h"
#include "game/shop/ColorItem.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/SkinItem.h"
#include "game/shop/SkinListScreen.h"
#include "game/shop/VirtualProductPurchaseScreen.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace stackfall_test {

// A started root with the shipped content database, a fresh profile, interface sounds, the simulated
// advert provider with its overlay, the purchase screen, and the shop container with a skin page built
// the way the scene builds it (cards from a hidden template, colour buttons, a preview root and camera on
// the preview layer). Every shipped skin's template is a small figure whose colour the test can read.
class SkinListScreenFixture : public RuntimeFixture {
protected:
    // An index, as SetLayer takes it; the page gets the matching bit mask in BuildPage.
    static constexpr int PREVIEW_LAYER = 30;

    SkinListScreenFixture() {
        // Must come before the app becomes active, so that the profile is read from and written to
        // this test's own folder.
        engine::Application::SetPersistentDataPath(dir.path());
        // The service is shared by the whole process, so settings changed by an earlier test are
        // replaced with the defaults here.
        service.simulation = engine::AdvertSimulation{};
        database = LoadShipped();
        for (const Stackfall::SkinDefinition& skin : database->skins) RegisterTemplate(skin.assetPath);
        root = Make("GameRoot");
        // Everything below is attached while the root is inactive, so the app starts only once its
        // database, sounds and screens are set. Anything added to the app belongs before the
        // SetActive(true) below.
        root->SetActive(false);
        app = root->AddComponent<Stackfall::GameApp>();
        app->data = database;
        app->ads = Make("Ads", root)->AddComponent<OrvexGameUtils::AdManager>();
        app->systemSoundSource = Make("SystemSound", root)->AddComponent<engine::AudioSource>();
        app->systemSoundSource->playOnAwake = false;
        app->okSound = okSound;
        app->cancelSound = cancelSound;
        app->blockedSound = blockedSound;
        app->adOverlay = BuildOverlay();
        app->virtualProductPurchaseScreen = BuildPurchaseScreen();
        engine::GameObject* shopObject = Make("ShopScreen", root);
        shopObject->SetActive(false);
        shop = shopObject->AddComponent<Stackfall::ShopScreen>();
        page = BuildPage(shopObject);
        shop->skinListScreen = page;
        app->shopScreen = shop;
        root->SetActive(true);
        Step(4);  // the provider answers the initialisation
    }
    ~SkinListScreenFixture() override {
        // Goes through the same list as the constructor, so a test that removes skins or changes
        // an asset path in the database would leave a template registered.
        for (const Stackfall::SkinDefinition& skin : database->skins) engine::Resources::Unregister(skin.assetPath);
        engine::Application::ClearPersistentDataPathOverride();
    }

    static std::shared_ptr<Stackfall::GameDatabase> LoadShipped() {
        const char* source = std::getenv("STACKFALL_SOURCE_DIR");
        // An unset or empty variable falls back to this header's own path. Four steps up lead from
        // the file through shop, game and tests to the source root.
        const std::filesystem::path rootDir =
            source && *source ? std::filesystem::path(source)
                              : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
        auto db = std::make_shared<Stackfall::GameDatabase>();
        std::vector<std::string> errors;
        // A failed load marks the test as failed but does not stop it; the database is returned
        // with whatever was read.
        EXPECT_TRUE(Stackfall::GameDatabaseLoader::Load(rootDir / "content" / "data", *db, errors));
        return db;
    }

    static void RegisterTemplate(const std::string& path) {
        // The path is captured by value because the factory runs later, when the parameter no
        // longer exists.
        engine::Resources::Register(path, [path] {
            engine::GameObject* go = engine::GameObject::Create("Skin-" + path);
            go->SetActive(false);
            go->AddComponent<Stackfall::PlayerSkin>();
            go->AddComponent<OrvexGameUtils::MaterialColorTweener>();
            engine::GameObject::Create("Body", go->transform());
            return go;
        });
    }

    void OpenShop() {
        shop->StartInShopMode(app, Stackfall::ShopScreen::Page::Skins, {});
        Step(1);
    }
    void OpenWardrobe() {
        shop->StartInEditMode(app, {});
        Step(1);
    }
    // Counts 60 frames to the second and rounds to the nearest frame: 0.33 s is 19.8 frames and
    // runs 20, where plain truncation would run 19.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        // Raises the click event itself instead of simulating a pointer, so the test decides when
        // a press counts. A null button fails the test but returns only from Press.
        button->onClick.Raise();
    }
    Stackfall::SkinItem* Card(const std::string& productName) const { return page->FindItemByProductName(productName); }
    // What a card shows: its buttons, badge and worn mark, as a short text; "hidden" for a hidden card.
    static std::string Shows(const Stackfall::SkinItem* card) {
        // The parts come in a fixed order and the picture size is last, so a worn card with the
        // small picture and nothing else reads "worn small". Only each object's own active flag is
        // read, so the result does not depend on whether the page around the card is visible.
        if (!card || !card->gameObject()->activeSelf()) return "hidden";
        std::string s;
        auto shown = [](const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); };
        if (shown(card->selectionOverlay)) s += "worn ";
        if (shown(card->discountBox)) s += card->discountLabel->GetText() + " ";
        if (shown(card->packageButton)) s += "pack ";
        if (shown(card->adPriceButton)) s += "video " + card->adPriceLabel->GetText() + " ";
        if (shown(card->coinPriceButton)) s += "coins " + card->coinPriceLabel->GetText() + " ";
        s += card->bigSkinImage->gameObject()->activeSelf() ? "big" : "small";
        return s;
    }
    // Runs frames until the overlay has gone.
    void WaitForOverlay() {
        Stackfall::AdOverlay* overlay = app->adOverlay.Get();
        // The limit of 900 frames, 15 seconds at 60 per second, keeps a stuck overlay from hanging
        // the test run. The failure panel is closed here in the player's place.
        for (int frame = 0; frame < 900 && overlay->IsRunning(); ++frame) {
            if (overlay->failurePanel->activeInHierarchy()) overlay->Close();
            Step(1);
        }
        ASSERT_FALSE(overlay->IsRunning());
    }
    void WaitForPurchaseScreen() {
        // Gives up after 600 frames, 10 seconds at 60 per second, and then fails the check below.
        for (int frame = 0; frame < 600 && purchase()->IsRunning(); ++frame) Step(1);
        ASSERT_FALSE(purchase()->IsRunning());
    }
    std::vector<engine::Analytics::QueuedEvent> Events(const std::string& name) const {
        std::vector<engine::Analytics::QueuedEvent> found;
        for (const auto& event : engine::Analytics::Get().queued()) {
            if (event.name == name) found.push_back(event);
        }
        return found;
    }
    size_t LoggedLines(const std::string& text) const {
        size_t count = 0;
        // Adds one for each entry that contains the text, however often it occurs within that
        // entry.
        for (const auto& entry : log.entries()) count += entry.message.find(text) != std::string::npos;
        return count;
    }
    // A bare pointer meant for comparing with okSound.get() and the like; it tells which clip was
    // set last, not whether it is still playing.
    const engine::AudioClip* LastSystemClip() const { return app->systemSoundSource->clip.get(); }
    // Dereferences the app's user, so it is usable only once the app has started and has one.
    Stackfall::User& user() const { return *app->user(); }
    Stackfall::VirtualProductPurchaseScreen* purchase() const { return app->virtualProductPurchaseScreen.Get(); }
    Stackfall::PlayerSkin* preview() const { return page->skinInstance.Get(); }

    // Declared before the other members and therefore destroyed after them, so the folder outlives
    // them.
    TempDir dir;
    // The clips are made by these initialisers, before the constructor body hands them to the app
    // and the page.
    std::shared_ptr<const engine::AudioClip> okSound = engine::AudioClip::Tone("ok", 880.0f, 0.1f);
    std::shared_ptr<const engine::AudioClip> cancelSound = engine::AudioClip::Tone("cancel", 440.0f, 0.1f);
    std::shared_ptr<const engine::AudioClip> blockedSound = engine::AudioClip::Tone("blocked", 150.0f, 0.1f);
    std::shared_ptr<const engine::AudioClip> selectSound = engine::AudioClip::Tone("select", 660.0f, 0.1f);
    engine::AdvertService& service = engine::AdvertService::Get();
    std::shared_ptr<Stackfall::GameDatabase> database;
    engine::GameObject* root = nullptr;
    Stackfall::GameApp* app = nullptr;
    Stackfall::ShopScreen* shop = nullptr;
    Stackfall::SkinListScreen* page = nullptr;
    // Filled by BuildPage in order, so colors[5] is the button with colour id 5.
    std::vector<Stackfall::ColorItem*> colors;

private:
    // The text and its wrapper share one object; the screens hold the wrapper, which writes to the
    // plain text.
    OrvexGameUtils::UniversalText* Label(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = Make(name, parent);
        auto* text = go->AddComponent<engine::Text>();
        auto* universal = go->AddComponent<OrvexGameUtils::UniversalText>();
        universal->plainText = text;
        return universal;
    }
    // For objects that start out hidden, so that a test sees them active only if the code under
    // test has shown them.
    engine::GameObject* Hidden(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = Make(name, parent);
        go->SetActive(false);
        return go;
    }
    engine::RectTransform* Panel(const std::string& name, engine::GameObject* parent) {
        return engine::RectTransform::Ensure(Make(name, parent));
    }

    Stackfall::AdOverlay* BuildOverlay() {
        engine::GameObject* go = Hidden("AdOverlay", root);
        auto* overlay = go->AddComponent<Stackfall::AdOverlay>();
        // The panels themselves are active and only the overlay around them is hidden. That is why
        // WaitForOverlay asks for activeInHierarchy, not for the panel's own flag.
        overlay->loadingPanel = Make("LoadingPanel", go);
        overlay->successPanel = Make("SuccessPanel", go);
        overlay->failurePanel = Make("FailurePanel", go);
        overlay->failureLabel = Make("FailureLabel", overlay->failurePanel.Get())->AddComponent<engine::Text>();
        return overlay;
    }

    Stackfall::VirtualProductPurchaseScreen* BuildPurchaseScreen() {
        engine::GameObject* go = Hidden("PurchaseScreen", root);
        auto* screen = go->AddComponent<Stackfall::VirtualProductPurchaseScreen>();
        screen->mainScreen = Panel("Main", go);
        screen->buyCoinsScreen = Panel("BuyCoins", go);
        screen->processingScreen = Panel("Processing", go);
        screen->totalPriceLabel = Label("Total", go);
        return screen;
    }

    Stackfall::SkinItem* BuildCardTemplate(engine::GameObject* list) {
        engine::GameObject* go = Make("CardTemplate", list);
        auto* card = go->AddComponent<Stackfall::SkinItem>();
        card->bgButton = go->AddComponent<engine::Button>();
        // Makes one hidden object and stores it twice, as the panel to show and as the button to
        // press. The object is returned so that a label can be placed below it.
        auto button = [&](const std::string& name, engine::Ref<engine::GameObject>& panel, engine::Ref<engine::Button>& press) {
            engine::GameObject* b = Hidden(name, go);
            panel = b;
            press = b->AddComponent<engine::Button>();
            return b;
        };
        card->coinPriceLabel = Label("Price", button("Coin", card->coinPriceButton, card->coinButton));
        card->adPriceLabel = Label("Progress", button("Video", card->adPriceButton, card->videoAdButton));
        button("Pack", card->packageButton, card->packButton);
        card->discountBox = Hidden("Discount", go);
        card->discountLabel = Label("Label", card->discountBox.Get());
        card->selectionOverlay = Hidden("Worn", go);
        // Both pictures start active, so Shows() reports "big" until the card has chosen one.
        card->bigSkinImage = Make("Big", go)->AddComponent<engine::Image>();
        card->smallSkinImage = Make("Small", go)->AddComponent<engine::Image>();
        return card;
    }

    Stackfall::SkinListScreen* BuildPage(engine::GameObject* shopObject) {
        engine::GameObject* go = Hidden("SkinListScreen", shopObject);
        auto* screen = go->AddComponent<Stackfall::SkinListScreen>();
        screen->selectionSound = selectSound;
        engine::GameObject* list = Make("List", go);
        screen->listRoot = list->transform();
        // The template lies in the same list that listRoot points to, so code that walks the
        // children of the list meets it as well as the cards.
        screen->itemTemplate = BuildCardTemplate(list);
        screen->skinNameLabel = Label("Name", go);
        screen->descBox = Make("DescBox", go);
        screen->descLabel = Label("Desc", screen->descBox.Get());
        screen->skinPreviewImage = Make("Flat", go)->AddComponent<engine::Image>();
        screen->skinListSection = Make("ListSection", go);
        screen->skinEditSection = Make("EditSection", go);
        engine::GameObject* colorRoot = Make("Colors", screen->skinEditSection.Get());
        screen->skinColorItemRoot = colorRoot->transform();
        // Eight buttons with ids 0 to 7, the range to which the page clamps a chosen colour.
        for (int k = 0; k < 8; ++k) {
            engine::GameObject* c = Make("Color" + std::to_string(k), colorRoot);
            auto* item = c->AddComponent<Stackfall::ColorItem>();
            item->colorId = k;
            item->bgButton = c->AddComponent<engine::Button>();
            // The marks start active on all eight buttons, so the page must clear seven of them
            // before a test can find a single marked colour.
            item->selectionOverlay = Make("Selected", c);
            colors.push_back(item);
        }
        // The stage has no parent: it stands outside the game root and is not switched on or off
        // with it.
        engine::GameObject* stage = Make("PreviewStage");
        stage->SetLayer(PREVIEW_LAYER);
        engine::GameObject* previewRoot = Make("Root", stage);
        previewRoot->SetLayer(PREVIEW_LAYER);
        auto* pop = previewRoot->AddComponent<OrvexGameUtils::ScaleTweener>();
        pop->tr = previewRoot->transform();
        // The pop effect runs per frame and on unscaled time, so it also moves on while game time
        // is slowed or stopped.
        pop->fixedUpdate = false;
        pop->useUnscaledDeltaTime = true;
        pop->duration = 0.3f;
        screen->skinPreviewRoot = previewRoot->transform();
        screen->skinPreviewScaleTweener = pop;
        // Starts hidden, so the camera becomes active only when something switches it on.
        engine::GameObject* cam = Hidden("Camera", stage);
        screen->skinPreviewCam = cam->AddComponent<engine::Camera>();
        // The camera side takes a mask, so layer 30 becomes bit 30. Both numbers come from
        // PREVIEW_LAYER and cannot drift apart.
        screen->skinPreviewLayer = 1u << PREVIEW_LAYER;
        return screen;
    }
};

}  // namespace stackfall_test
