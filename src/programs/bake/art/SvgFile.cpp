/*
 * Parses an SVG file with libxml2 and cuts it into styles, definitions and sprites, each kept as
 * text beside the ids it defines and the ids it mentions. Load sorts the root's children by tag
 * and looks one level further down inside defs. ReadFragment does the common work, while
 * ReadSprite first turns its element into a plain group. The fragments hold copies, so the
 * document can be freed when Load returns.
 */
#include "programs/bake/art/SvgFile.h"

#include <libxml/parser.h>
#include <memory>

namespace vusk::bake {
namespace {

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// A missing string counts as empty, since a string_view may not be built from a null pointer. The
// result points into the document's memory and must not outlive it.
std::string_view Text(const xmlChar* text) {
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

const xmlChar* Xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

Document Parse(const Path& file) {
    const std::string text = ReadFile(file);

    // The parser reads on after a fault, and only its first complaint points at the cause.
    struct Complaint {
        long line = 0;
        std::string message;
    } first;
    // The handler is given the address of a local, so it has to be cleared again before this
    // function returns or throws. Warnings rank below XML_ERR_ERROR and do not stop the bake.
    xmlSetStructuredErrorFunc(&first, [](void* context, auto* error) {
        auto& complaint = *static_cast<Complaint*>(context);
        if (complaint.message.empty() && error->level >= XML_ERR_ERROR) {
            complaint = {error->line, error->message};
        }
    });
    Document document(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", XML_PARSE_NONET),
                      xmlFreeDoc);
    xmlSetStructuredErrorFunc(nullptr, nullptr);

    // libxml2 ends its messages with a line break, and only the text before it is kept.
    if (!first.message.empty()) {
        throw BakeError(file, first.line, first.message.substr(0, first.message.find('\n')));
    }
    if (!document) {
        throw BakeError(file, 1, "the file is empty");
    }
    return document;
}

std::vector<xmlNode*> Children(xmlNode* parent) {
    std::vector<xmlNode*> children;
    for (xmlNode* child = xmlFirstElementChild(parent); child != nullptr; child = xmlNextElementSibling(child)) {
        children.push_back(child);
    }
    return children;
}

std::map<std::string, std::string> Attributes(const xmlNode* element) {
    std::map<std::string, std::string> attributes;
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        attributes.emplace(Text(attribute->name), attribute->children ? Text(attribute->children->content) : "");
    }
    return attributes;
}

// Each search resumes behind the opening just found, so one value can yield several ids: "url(#a)
// url(#b)" gives a and b. Without a closing bracket, the rest of the text becomes the id.
void CollectUrls(std::string_view text, long line, SvgFragment& fragment) {
    constexpr std::string_view OPENING = "url(#";
    for (size_t start = text.find(OPENING); start != std::string_view::npos; start = text.find(OPENING, start)) {
        start += OPENING.size();
        fragment.references.push_back({std::string(text.substr(start, text.find(')', start) - start)), line});
    }
}

void CollectLinks(xmlNode* element, SvgFragment& fragment) {
    const long line = xmlGetLineNo(element);
    // libxml2 keeps the namespace prefix out of an attribute's name, so xlink:href arrives here as
    // href too.
    for (const auto& [name, value] : Attributes(element)) {
        if (name == "id") {
            fragment.ids.push_back(value);
        } else if (name == "href" && value.starts_with('#')) {
            fragment.references.push_back({value.substr(1), line});
        } else {
            CollectUrls(value, line, fragment);
        }
    }
    for (xmlNode* child = element->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            CollectLinks(child, fragment);
        } else if (Text(element->name) == "style") {
            CollectUrls(Text(child->content), line, fragment);
        }
    }
}

SvgFragment ReadFragment(const Path& file, xmlNode* element) {
    SvgFragment fragment{.file = file, .line = xmlGetLineNo(element), .attributes = Attributes(element)};
    CollectLinks(element, fragment);
    const std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
    xmlNodeDump(buffer.get(), element->doc, element, 0, 0);
    fragment.markup = Text(xmlBufferContent(buffer.get()));
    return fragment;
}

// The attributes are copied first, because the markup loses the id, the viewBox and the data
// values while the fragment still has to report them. The element must be changed before
// ReadFragment runs, which writes it out and collects its ids as it finds it: the sprite's own id
// therefore stays out of `ids`.
SvgFragment ReadSprite(const Path& file, xmlNode* element) {
    auto attributes = Attributes(element);
    xmlNodeSetName(element, Xml("g"));
    for (const char* name : {"id", "viewBox", "data-slice", "data-scale"}) {
        xmlUnsetProp(element, Xml(name));
    }
    SvgFragment sprite = ReadFragment(file, element);
    sprite.attributes = std::move(attributes);
    return sprite;
}

} // namespace

SvgFile SvgFile::Load(const Path& file) {
    const Document document = Parse(file);
    SvgFile svg;
    for (xmlNode* element : Children(xmlDocGetRootElement(document.get()))) {
        const std::string tag(Text(element->name));
        if (tag == "svg") {
            svg.sprites.push_back(ReadSprite(file, element));
        } else if (tag == "style") {
            svg.styles.push_back(ReadFragment(file, element));
        } else if (tag == "defs") {
            for (xmlNode* child : Children(element)) {
                (Text(child->name) == "style" ? svg.styles : svg.definitions).push_back(ReadFragment(file, child));
            }
        } else if (tag != "title" && tag != "desc") {
            throw BakeError(file, xmlGetLineNo(element), "<" + tag + "> belongs in a sprite or in <defs>");
        }
    }
    return svg;
}

} // namespace vusk::bake
