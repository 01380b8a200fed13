/*
 * Lets a script wait for things on the screen, check them and print what is there. The table at
 * the end ties each usage line to its handler, and the handlers find their target by name through
 * FindShown or TextsOf. A check that holds returns quietly, and one that does not throws a Failure
 * saying what was found instead. The expect commands look once and do not wait, so whatever is
 * still on its way needs a wait-for or wait-gone before it.
 */
#include "base/Format.h"
#include "base/Strings.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/render/Screen.h"
#include "programs/drive/Targets.h"
#include "programs/drive/commands/AllCommands.h"

#include <ostream>

namespace vusk::drive {

using namespace engine;

namespace {

double Patience(const Call& call) {
    return call.Has(1) ? call.Seconds(1) : Driver::DEFAULT_PATIENCE;
}

void WaitGone(const Call& call) {
    const std::string& target = call.Word(0);
    call.driver.WaitUntil([&target] { return FindShown(target).empty(); }, target + " to go", Patience(call));
}

// One matching text among those of the target is enough. Line breaks count as spaces, so a label
// "Play\nnow" meets the wanted "Play now". A target without texts fails whatever is wanted.
void ExpectText(const Call& call, bool (*matches)(std::string_view shown, std::string_view wanted)) {
    const std::vector<std::string> texts = TextsOf(call.Word(0));
    const std::string wanted = call.Rest(1);
    if (std::ranges::none_of(texts,
                             [&](const std::string& text) { return matches(Replace(text, "\n", " "), wanted); })) {
        throw Failure(texts.empty() ? "it shows no text" : "it shows \"" + Join(texts, "\", \"") + "\"");
    }
}

void Expect(const Call& call) {
    if (call.Has(1)) {
        ExpectText(call, Contains);
    } else if (FindShown(call.Word(0)).empty()) {
        throw Failure("it is not shown");
    }
}

void ExpectExactly(const Call& call) {
    ExpectText(call, [](std::string_view shown, std::string_view wanted) { return shown == wanted; });
}

void ExpectNo(const Call& call) {
    if (const std::vector<Node*> shown = FindShown(call.Word(0)); !shown.empty()) {
        throw Failure(shown.front()->Path() + " is shown");
    }
}

void PrintItems(std::ostream& out, std::string_view kind, const std::vector<ScreenItem>& items) {
    for (const auto& [node, area, text] : items) {
        // Heights are turned over to count from the top: on a screen 960 high, an area from y 100
        // to 160 prints as 800 to 860. The order is left, top, right, bottom.
        out << Format("{0,-4} {1} [{2:F0} {3:F0} {4:F0} {5:F0}] \"{6}\"\n", kind, TargetOf(*node), area.min.x,
                      Screen::Size().y - area.max.y, area.max.x, Screen::Size().y - area.min.y,
                      Replace(text, "\n", " "));
    }
}

void PrintScreen(const Call& call) {
    PrintItems(call.out, "text", VisibleTexts());
    PrintItems(call.out, "tap", Tappables());
}

} // namespace

Commands ExpectCommands() {
    return {
        {"wait-for TARGET [SECONDS]", [](const Call& call) { call.driver.WaitFor(call.Word(0), Patience(call)); }},
        {"wait-gone TARGET [SECONDS]", WaitGone},
        {"expect TARGET [TEXT...]", Expect},
        {"expect-exactly TARGET TEXT...", ExpectExactly},
        {"expect-no TARGET", ExpectNo},
        {"screen", PrintScreen},
        {"screenshot FILE", [](const Call& call) { call.driver.Screenshot(call.Word(0)); }},
    };
}

} // namespace vusk::drive
