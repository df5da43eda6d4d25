/*
 * Checks how pointer input finds its target on the canvas and turns into down, up and click
 * events. Input is injected at a position and waits until the next step; probe components then
 * write what reached them into a journal shared by the test. The target is found by canvas order,
 * sibling order and raycast settings, and an event goes to a parent when the element hit has no
 * handler. Further tests cover buttons, handlers that throw, and canvas groups, which change
 * opacity, interaction and raycasts for what lies below them.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestCanvas.h"

namespace engine {
namespace {

// Writes what reaches it into a shared journal.
class PointerProbe : public Cloneable<PointerProbe, Behaviour>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    // Not owned, and used without a check, so it has to be set before the first event. `Probe`
    // does this as it adds the component.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(PointerEventData&) override { journal->push_back(name() + " down"); }
    void OnPointerUp(PointerEventData&) override { journal->push_back(name() + " up"); }
    void OnPointerClick(PointerEventData&) override { journal->push_back(name() + " click"); }
};

class EventSystemTest : public UiTestCanvas {
protected:
    PointerProbe* Probe(GameObject* go) {
        auto* probe = go->AddComponent<PointerProbe>();
        probe->journal = &journal;
        return probe;
    }
    // Press and release are queued together and both handled in the single step that follows.
    void Click(Vector2 at) {
        events().InjectClick(at);
        Step();
    }
    EventSystem& events() { return EventSystem::Current(); }

    std::vector<std::string> journal;
};

TEST_F(EventSystemTest, PointerGoesToTheTopmostTargetThroughSortingAndHierarchyOrder) {
    // The numbers are position and size: this image runs from 0 to 500 on both axes and the next
    // from 100 to 200. Both contain (150, 150), while (50, 50) is in this one only.
    Image* back = ImageAt("Back", canvasObject, 0, 0, 500, 500);
    Image* front = ImageAt("Front", canvasObject, 100, 100, 100, 100);  // later sibling: on top
    Probe(back->gameObject());
    Probe(front->gameObject());

    Click({150, 150});
    Click({50, 50});
    EXPECT_EQ(journal, (std::vector<std::string>{"Front down", "Front up", "Front click", "Back down",
                                                 "Back up", "Back click"}));

    // A second canvas with a higher order covers both, but only where its targets are.
    journal.clear();
    GameObject* overlayObject = Make("Overlay");
    RectTransform::Ensure(overlayObject);
    overlayObject->AddComponent<Canvas>()->sortingOrder = 5;
    // Covers 120 to 140. The click at (130, 130) hits it; the one at (110, 110) misses and falls
    // to the image on the lower canvas.
    Probe(ImageAt("Popup", overlayObject, 120, 120, 20, 20)->gameObject());
    Click({130, 130});
    Click({110, 110});
    EXPECT_EQ(journal, (std::vector<std::string>{"Popup down", "Popup up", "Popup click", "Front down",
                                                 "Front up", "Front click"}));

    // A graphic that is no raycast target lets the pointer through; one that is blocks it even without a
    // handler of its own.
    journal.clear();
    front->raycastTarget = false;
    Click({150, 150});
    // Added last, so it lies on top of its siblings. It has no probe, and the click on it leaves
    // no entry; the three expected ones come from the click before.
    ImageAt("Blocker", canvasObject, 0, 0, 1080, 1920);
    Click({50, 50});
    EXPECT_EQ(journal, (std::vector<std::string>{"Back down", "Back up", "Back click"}));
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameElementAndBubblesToTheParent) {
    Image* a = ImageAt("A", canvasObject, 0, 0, 100, 100);
    Image* b = ImageAt("B", canvasObject, 200, 0, 100, 100);
    Probe(a->gameObject());
    Probe(b->gameObject());
    // A label inside A with no handler: its hits go to A.
    Text* label = Element("Label", a->gameObject(), 10, 10, 50, 20)->gameObject()->AddComponent<Text>();
    ASSERT_TRUE(label->raycastTarget);

    // The release goes to the element that was pressed, although the pointer is over B by then. B
    // hears nothing, and no click is made.
    events().InjectPointerDown({50, 50});
    events().InjectPointerUp({250, 50});  // released over B
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A down", "A up"}));

    journal.clear();
    Click({20, 20});  // on the label
    EXPECT_EQ(journal, (std::vector<std::string>{"A down", "A up", "A click"}));

    // Two fingers at once each keep their own press.
    journal.clear();
    // The second argument is the pointer's number. The fingers are lifted in reverse order, so a
    // single remembered press would pair the wrong elements.
    events().InjectPointerDown({50, 50}, 0);
    events().InjectPointerDown({250, 50}, 1);
    events().InjectPointerUp({250, 50}, 1);
    events().InjectPointerUp({50, 50}, 0);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A down", "B down", "B up", "B click", "A up", "A click"}));
}

TEST_F(EventSystemTest, EventsArriveInTheFrameUiStepAndReportPressesOverTheUi) {
    Probe(ImageAt("A", canvasObject, 0, 0, 100, 100)->gameObject());
    events().InjectPointerDown({50, 50});
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A down"}));
    EXPECT_TRUE(events().IsPointerOverUi());
    events().InjectPointerUp({50, 50});
    // Nothing lies at (900, 900). The answer follows this newest press and not the earlier one
    // over the image.
    events().InjectPointerDown({900, 900});
    Step();
    EXPECT_FALSE(events().IsPointerOverUi());
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractableAndTintTheirGraphic) {
    Image* image = ImageAt("Play", canvasObject, 0, 0, 200, 100);
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    // The lambda holds the local `clicks` by reference, so the button must not be clicked after
    // the test body ends.
    button->onClick.Subscribe([&] { ++clicks; });  // listeners added at run time

    events().InjectPointerDown({10, 10});
    Step();
    EXPECT_TRUE(button->isPressed());
    // While pressed, the button changes the separate tint, which leaves the image's own colour for
    // other code to set.
    EXPECT_EQ(image->tint(), button->pressedColor);
    EXPECT_EQ(image->color(), Color::white());  // the tint never touches the colour
    events().InjectPointerUp({10, 10});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), button->normalColor);

    button->SetInteractable(false);
    Click({10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), button->disabledColor);

    button->SetInteractable(true);
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    // The group sits on the canvas above the button and blocks it although the button's own flag
    // is on. Both have to allow interaction for a click to count.
    group->interactable = false;
    Click({10, 10});
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Click({10, 10});
    EXPECT_EQ(clicks, 2);

    // An instantiated copy of the button does not call the original's listeners.
    GameObject* copy = Object::Instantiate(image->gameObject(), canvasObject->transform());
    // With the original switched off, the click is left to the copy. An unchanged count means that
    // the copy did not bring the listener along.
    image->gameObject()->SetActive(false);
    Click({10, 10});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.count(), 0u);
}

// Counts the frames that get as far as LateUpdate and whether the runtime said it was inside one.
class FrameWitness : public Cloneable<FrameWitness, Behaviour> {
public:
    // Shows whether a frame went on after the pointer events: an exception that escaped from a
    // handler would keep it from getting here.
    void LateUpdate() override {
        ++lateUpdates;
        sawInFrame = Runtime::Current().isInFrame();
    }
    int lateUpdates = 0;
    bool sawInFrame = false;
};

class ThrowingClickHandler : public Cloneable<ThrowingClickHandler, Behaviour>, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("the handler gave up"); }
};

TEST_F(EventSystemTest, AFailingClickHandlerIsLoggedAndTheFrameAndTheOtherListenersGoOn) {
    FrameWitness* witness = Make("witness")->AddComponent<FrameWitness>();
    Image* image = ImageAt("Play", canvasObject, 0, 0, 200, 100);
    // On the same object as the button, so one click has to reach both. The failure here must not
    // keep the button from its turn.
    image->gameObject()->AddComponent<ThrowingClickHandler>();
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    // Subscribed ahead of the counting listener, so the count goes up only if a failure is caught
    // for each listener separately.
    button->onClick.Subscribe([] { throw std::runtime_error("no level to start"); });
    button->onClick.Subscribe([&] { ++clicks; });

    Click({10, 10});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the handler gave up"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no level to start"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(witness->lateUpdates, 1);
    EXPECT_TRUE(witness->sawInFrame);
    // The flag has to be off again once the step is over, even when something threw on the way.
    EXPECT_FALSE(runtime->isInFrame());

    Click({10, 10});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(witness->lateUpdates, 2);
    // One click logs two errors, from the handler and from the first listener, so two clicks make
    // four. Neither is removed after failing.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_FALSE(runtime->isInFrame());
}

TEST_F(EventSystemTest, CanvasGroupsMultiplyAlphaAndCanStopRaycasts) {
    auto* outer = canvasObject->AddComponent<CanvasGroup>();
    RectTransform* panel = Element("Panel", canvasObject, 0, 0, 300, 300);
    auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
    Image* image = ImageAt("Icon", panel->gameObject(), 0, 0, 100, 100);
    Probe(image->gameObject());
    image->SetColor({1, 1, 1, 0.5f});
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.4f);
    // The image's own alpha times both groups: 0.5 * 0.5 * 0.4 = 0.1.
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.1f);
    inner->SetAlpha(7.0f);  // clamped
    EXPECT_FLOAT_EQ(inner->alpha(), 1.0f);
    // Cuts off the outer group. The inner alpha was clamped to 1, so only the image's own 0.5 is
    // left.
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.5f);
    // A disabled group no longer counts, and neither does its `ignoreParentGroups`. The outer
    // group applies again: 0.5 * 0.5 = 0.25.
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.25f);

    // Works on the image two levels below, because the disabled inner group no longer shuts out
    // its parent.
    outer->blocksRaycasts = false;
    Click({50, 50});
    EXPECT_TRUE(journal.empty());
    outer->blocksRaycasts = true;
    Click({50, 50});
    // Down, up and click: the image is hit again as soon as the group blocks raycasts.
    EXPECT_EQ(journal.size(), 3u);
}

}  // namespace
}  // namespace engine
