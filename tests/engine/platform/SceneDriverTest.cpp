/*
 * Drives a small user interface by object path, as a scripted player would, and checks what the
 * driver reads, types, presses and refuses. The fixture builds a canvas with a button, an input
 * field and a rich text title, then runs one frame before a test starts. Clicks reach the tests
 * through a counter subscribed to the button, so a press can be judged by its effect as well as by
 * its return value.
 */
#include <gtest/gtest.h>

#include "engine/platform/SceneDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::SceneDriver;

class SceneDriverTest : public stackfall_test::RuntimeFixture {
protected:
    SceneDriverTest() {
        engine::GameObject* root = Make("Root");
        canvas = Element("Canvas", root);
        canvas->AddComponent<engine::Canvas>();
        button = Element("Play", canvas, {0.0f, 0.0f}, {400.0f, 200.0f})->AddComponent<engine::Button>();
        button->gameObject()->AddComponent<engine::Image>();
        button->onClick.Subscribe([this] { ++clicks; });
        engine::GameObject* fieldObject = Element("Name", canvas, {0.0f, 500.0f}, {600.0f, 120.0f});
        fieldObject->AddComponent<engine::Image>();
        field = fieldObject->AddComponent<engine::InputField>();
        field->SetText("Player");
        Element("Title", canvas, {0.0f, -500.0f})
            ->AddComponent<engine::RichTextLabel>()
            ->SetText("<b>Stack</b>fall");
        // Runs one frame with the whole scene in place, before a test asks the driver about it.
        Step(1);
    }

    // Creates a named child with a RectTransform. The name matters, since tests address the object
    // by the names on its path, joined with slashes from the root down.
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 pos = {},
                                engine::Vector2 size = {100.0f, 100.0f}) {
        engine::GameObject* go = Make(name, parent);
        engine::RectTransform* rect = engine::RectTransform::Ensure(go);
        rect->SetAnchoredPosition(pos);
        rect->SetSizeDelta(size);
        return go;
    }

    SceneDriver driver;
    engine::GameObject* canvas = nullptr;
    engine::Button* button = nullptr;
    engine::InputField* field = nullptr;
    int clicks = 0;
};

TEST_F(SceneDriverTest, PressesTypesAndReadsByPath) {
    EXPECT_TRUE(driver.Press("Root/Canvas/Play"));
    EXPECT_EQ(clicks, 1);

    std::string ended;
    field->onEndEdit.Subscribe([&](const std::string& text) { ended = text; });
    // Typing replaces the old text, so the field ends as Ann and not PlayerAnn, and it also
    // finishes the edit, which is why onEndEdit fires without a further call.
    driver.Type("Root/Canvas/Name", "Ann");
    EXPECT_EQ(driver.ReadText("Root/Canvas/Name"), "Ann");
    EXPECT_EQ(ended, "Ann");
    // Reading returns the text as shown, with the bold tags left out.
    EXPECT_EQ(driver.ReadText("Root/Canvas/Title"), "Stackfall");
    EXPECT_TRUE(driver.IsActive("Root/Canvas"));
    EXPECT_FALSE(driver.Exists("Root/Canvas/Nothing"));
    // Exists answers false for a missing path, while reading from one throws. Press likewise
    // throws for an object that is no button, and keeps false for a button that can't be pressed
    // now.
    EXPECT_THROW(driver.ReadText("Root/Canvas/Nothing"), SceneDriver::DriverError);
    EXPECT_THROW(driver.Press("Root/Canvas/Name"), SceneDriver::DriverError);  // not a button
}

TEST_F(SceneDriverTest, APressIsRefusedWhereAPlayerCouldNotPress) {
    button->SetInteractable(false);
    EXPECT_FALSE(driver.IsPressable("Root/Canvas/Play"));
    EXPECT_FALSE(driver.Press("Root/Canvas/Play"));
    // Made interactable again so that the next refusal can only come from the cover.
    button->SetInteractable(true);

    // A panel drawn over the button takes the click.
    Element("Cover", canvas, {0.0f, 0.0f}, {1000.0f, 1000.0f})->AddComponent<engine::Image>();
    Step(1);
    EXPECT_FALSE(driver.IsPressable("Root/Canvas/Play"));
    EXPECT_FALSE(driver.Press("Root/Canvas/Play"));
    SceneDriver::Get("Root/Canvas/Cover")->SetActive(false);
    // Hiding the cover counts at once, with no frame stepped in between.
    EXPECT_TRUE(driver.IsPressable("Root/Canvas/Play"));

    canvas->SetActive(false);
    // Only the canvas was switched off; the button is inactive through its parent.
    EXPECT_FALSE(driver.IsActive("Root/Canvas/Play"));
    EXPECT_FALSE(driver.Press("Root/Canvas/Play"));
    // None of the refused presses may have reached the button's click event.
    EXPECT_EQ(clicks, 0);
}

}  // namespace
