#include "game/pvp/views/PlayerNames.h"

#include "base/Utf8.h"
#include "engine/canvas/RectTransform.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game::PlayerNames {

namespace {

constexpr std::u32string_view ELLIPSIS = U"\u2026";

/// Whether the text, shrunk no further than the smallest size that the widget allows, fits its width.
bool FitsAtSmallest(Vorlan::SmartText& widget, float room) {
    const Vorlan::FontData& font = widget.GetFontData();
    const int largest = Vorlan::FontData::ClampSize(font.maxSize.value_or(font.fontSize));
    const int smallest = std::min(Vorlan::FontData::ClampSize(font.minSize), largest);
    if (largest <= 0) {
        return true;
    }
    return widget.PreferredWidth() * static_cast<float>(smallest) / static_cast<float>(widget.FontSize()) <= room;
}

} // namespace

std::string OwnPvPName(std::string_view defaultKey) {
    std::string name = Vorlan::KeyValueStorage::GetValue<std::string>(PVP_NAME_KEY, "");
    return name.empty() ? Vorlan::Localisation::Translate(defaultKey) : name;
}

void Show(Vorlan::SmartText* widget, const std::string& name) {
    if (!widget) {
        return;
    }
    widget->SetRichText(false);
    widget->SetText(name);
    // A one-line name that shrinks to fit would, when long, end up far smaller than the names beside it: it shrinks
    // only as far as the widget's smallest size, and what is still too wide is cut and ends in an ellipsis.
    const Vorlan::FontData& font = widget->GetFontData();
    const float room = widget->GetRect().Size().x;
    if (!font.bestFit || font.wrap || room <= 0 || FitsAtSmallest(*widget, room)) {
        return;
    }
    std::u32string letters = ToUtf32(name);
    while (!letters.empty()) {
        letters.pop_back();
        while (!letters.empty() && IsWhiteSpace(letters.back())) {
            letters.pop_back();
        }
        widget->SetText(ToUtf8(letters + std::u32string(ELLIPSIS)));
        if (FitsAtSmallest(*widget, room)) {
            return;
        }
    }
}

} // namespace vusk::game::PlayerNames
