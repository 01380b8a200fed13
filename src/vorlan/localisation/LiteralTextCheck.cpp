/*
 * Walks a built tree from the root down and adds a problem for each text widget that shows a word
 * of its own without a LocaliseText beside it. Markup is stripped before letters are counted.
 * Problems are appended rather than thrown, so one pass reports them all.
 */
#include "vorlan/localisation/LiteralTextCheck.h"

#include "base/Format.h"
#include "base/Utf8.h"
#include "engine/canvas/text/Text.h"
#include "engine/content/TreeBuilder.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::Vorlan {
namespace {

bool IsLetter(char32_t character) {
    // ASCII letters and the accented Latin ones up to U+024F, less the multiplication and division
    // signs that lie among them. Letters of other scripts do not count.
    return (character >= U'A' && character <= U'Z') || (character >= U'a' && character <= U'z') ||
           (character >= 0xC0 && character <= 0x24F && character != 0xD7 && character != 0xF7);
}

/// What a widget would show of it, without what stands between the brackets of a tag or a placeholder.
std::string WithoutMarkup(std::string_view text) {
    std::string shown;
    // The bracket being waited for, or 0 outside markup. Until it comes everything is dropped, so
    // an unclosed bracket hides the rest of the text.
    char closing = 0;
    for (const char letter : text) {
        if (closing) {
            closing = letter == closing ? 0 : closing;
        } else if (letter == '<' || letter == '{') {
            closing = letter == '<' ? '>' : '}';
            // The space keeps the letters on both sides apart: "a{0}b" becomes "a b", which holds
            // no word.
            shown += ' ';
        } else {
            shown += letter;
        }
    }
    return shown;
}

/// The text that the widget on this node was given in the content, when it has one.
const std::string* TextOf(const engine::Node& node, const engine::Component*& widget) {
    if (const auto* text = node.GetComponent<engine::Text>()) {
        widget = text;
        return &text->GetText();
    }
    if (const auto* smartText = node.GetComponent<SmartText>()) {
        widget = smartText;
        return &smartText->GetText();
    }
    return nullptr;
}

void Inspect(const engine::Node& node, const engine::TreeBuilder& builder, std::vector<std::string>& problems) {
    // Returns before the children are visited, which exempts the whole subtree.
    if (node.GetComponent<IKeepsItsOwnTexts>()) {
        return;
    }
    const engine::Component* widget = nullptr;
    // A LocaliseText excuses only the widget on its own node; the children are still inspected.
    if (const std::string* text = TextOf(node, widget); text && !node.GetComponent<LocaliseText>() && HasWords(*text)) {
        problems.push_back(Format("{0}: {1} shows \"{2}\", which is in no string table: give it a LocaliseText with "
                                  "a key, or leave the text to the code that fills it",
                                  builder.Where(*widget), node.Path(), *text));
    }
    for (const engine::Node* child : node.Children()) {
        Inspect(*child, builder, problems);
    }
}

} // namespace

bool HasWords(std::string_view text) {
    const std::string shown = WithoutMarkup(text);
    int run = 0;
    for (std::size_t at = 0; at < shown.size();) {
        // DecodeUtf8 moves the position on, so the loop has no step of its own. "5s" reaches a run
        // of 1, "5 km" a run of 2.
        run = IsLetter(DecodeUtf8(shown, at)) ? run + 1 : 0;
        if (run == 2) {
            return true;
        }
    }
    return false;
}

void CheckLiteralTexts(const engine::Node& root, const engine::TreeBuilder& builder,
                       std::vector<std::string>& problems) {
    Inspect(root, builder, problems);
}

} // namespace vusk::Vorlan
