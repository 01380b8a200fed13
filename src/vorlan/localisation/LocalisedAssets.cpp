/*
 * Finds sprites and materials by key in content tables, one per language, and puts them on the
 * widget of a node. Both kinds go through FindAsset, which returns null for anything it cannot
 * find. The two singletons decide which languages are tried, and the two components ask them in
 * OnLocalise and set only what was found. CheckContent reads whole tables, so that entries are
 * converted without waiting for a widget to ask for them.
 */
#include "vorlan/localisation/LocalisedAssets.h"

#include "base/Strings.h"
#include "engine/canvas/Image.h"
#include "engine/content/Content.h"
#include "engine/content/Type.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::Vorlan {
namespace {

using namespace engine;

constexpr std::string_view IMAGE_TABLES = "data/localisation/Images/images_";
constexpr std::string_view MATERIAL_TABLES = "data/localisation/Materials/materials_";
constexpr std::string_view FALLBACK_LANGUAGE = "english";

// The prefix and the lower-cased language make the name: "English" with the image prefix gives
// "data/localisation/Images/images_english".
const ContentValue* FindTable(std::string_view tables, std::string_view language) {
    return Content::FindDocument(std::string(tables) + ToLower(language));
}

template <class T>
Asset<T> FindAsset(std::string_view tables, std::string_view language, std::string_view id) {
    const ContentValue* table = FindTable(tables, language);
    const ContentValue* entry = table ? table->Find(id) : nullptr;
    return entry ? ReadValue<Asset<T>>(*entry) : nullptr;
}

template <class T>
void CheckTables(std::string_view tables) {
    for (const Language& language : Language::All()) {
        // A language without a table is skipped. The converted map is thrown away, as only the
        // conversion itself matters here.
        if (const ContentValue* table = FindTable(tables, language.ResourceName)) {
            ReadValue<std::map<std::string, Asset<T>>>(*table);
        }
    }
}

} // namespace

Asset<Sprite> LocalisationImage::Translate(std::string_view id) {
    const Asset<Sprite> local = FindAsset<Sprite>(IMAGE_TABLES, Localisation::CurrentLanguage(), id);
    // A missing entry falls back just as a missing table does, so a language's table needs only
    // the pictures that differ from the English ones.
    return local ? local : FindAsset<Sprite>(IMAGE_TABLES, FALLBACK_LANGUAGE, id);
}

void LocalisationImage::CheckContent() const {
    // The English table is required because Translate falls back on it; materials have no such
    // fallback, and so no such check.
    if (!FindTable(IMAGE_TABLES, FALLBACK_LANGUAGE)) {
        throw std::runtime_error("Failed to load default english image table.");
    }
    CheckTables<Sprite>(IMAGE_TABLES);
}

Asset<Material> LocalisationMaterial::Translate(std::string_view id) {
    return FindAsset<Material>(MATERIAL_TABLES, Localisation::CurrentLanguage(), id);
}

void LocalisationMaterial::CheckContent() const {
    CheckTables<Material>(MATERIAL_TABLES);
}

void LocaliseImage::Describe(Type<LocaliseImage>& type) {
    type.Field("key", &LocaliseImage::m_key);
}

void LocaliseImage::OnLocalise() {
    auto* image = GetComponent<Image>();
    if (const Asset<Sprite> sprite = LocalisationImage::Translate(m_key); sprite && image) {
        image->SetSprite(sprite);
    }
}

void LocaliseMaterial::Describe(Type<LocaliseMaterial>& type) {
    type.Field("key", &LocaliseMaterial::m_key);
}

void LocaliseMaterial::OnLocalise() {
    auto* renderer = GetComponent<Renderer>();
    if (const Asset<Material> material = LocalisationMaterial::Translate(m_key); material && renderer) {
        renderer->SetMaterial(material);
    }
}

} // namespace vusk::Vorlan
