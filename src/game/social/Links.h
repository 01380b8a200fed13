#pragma once

#include "engine/content/Type.h"

#include <string>

namespace vusk::game {

/// The addresses of the game's pages on the web, from the document data/social/Links. They are settings: the pages
/// belong to whoever runs the game.
struct Links {
    static void Describe(engine::Type<Links>& type);

    /// Throws ContentError when the document is missing or broken.
    static const Links& Instance();

    /// A page of the link service, such as "/vusk/faq".
    static std::string Page(std::string_view path);
    /// The support site, told about the device; callers may add "&" parameters.
    static std::string CustomerSupport();
    static std::string MoreGames();
    /// The game's short link, which a shared picture's text ends with.
    static std::string ShortLink();
    /// The game's page in the store, where the player can rate it; ends with "?" so that callers can add "&"
    /// parameters.
    static std::string RateGame();

    /// A form's escaping, as the support site reads it: a blank becomes "+", the signs that mean something in an
    /// address and every byte outside printable ASCII become "%" and two lower-case hex digits, and the rest stays, so
    /// that a value cannot end its parameter.
    static std::string Escape(std::string_view text);

    /// Hands the address to the device's browser; only web addresses go.
    static void Open(const std::string& address);
    /// Whether Open reaches a browser; a button that only opens a page is hidden while it does not.
    static bool CanOpen();

    std::string linkService;
    std::string shortLinkService;
    std::string customerSupport;
    std::string moreGames;
};

} // namespace vusk::game
