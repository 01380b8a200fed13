#include "ServerTesting.h"
#include "server/Server.h"
#include "server/Sessions.h"
#include "server/sql/Schema.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

// The server's page and the contributors' guide describe what the server registers; these tests hold them to it, so
// that a route added or removed without its line, or a guide whose example no longer builds, fails here.

namespace vusk::server {
namespace {

using test::Envelopes;
using test::TestStore;

std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(std::string(VUSK_SOURCE_ROOT) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* SessionName(SessionUse session) {
    switch (session) {
    case SessionUse::Ignored: return "none";
    case SessionUse::Optional: return "optional";
    case SessionUse::Required: return "required";
    }
    return "?";
}

/// "| `POST /path` | session | access |" for every route that the server answers, as the page lists them.
std::set<std::string> RegisteredRoutes(const RouteTable& routes) {
    std::set<std::string> rows;
    const auto add = [&rows](const std::string& path, const PlatformRoute& route) {
        rows.insert("| `POST " + path + "` | " + SessionName(route.session) + " | " +
                    (route.access == Access::ReadsOnly ? "reads" : "writes") + " |");
    };
    for (const std::string& path : routes.PlatformPaths()) {
        add(path, *routes.FindPlatform(path));
    }
    for (const std::string& path : routes.GamePaths()) {
        add("/vusk" + path, *routes.FindGame(path));
    }
    for (const std::string& prefix : routes.DownloadPrefixes()) {
        rows.insert("| `GET " + prefix + "` | none | reads |");
    }
    return rows;
}

std::set<std::string> DocumentedRoutes(const std::string& page) {
    static const std::regex ROW(R"(^(\| `(POST|GET) [^`]+` \| [a-z]+ \| [a-z]+ \|))");
    std::set<std::string> rows;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, ROW)) {
            rows.insert(match[1]);
        }
    }
    return rows;
}

std::string Difference(const std::set<std::string>& from, const std::set<std::string>& without) {
    std::string text;
    for (const std::string& row : from) {
        if (!without.contains(row)) {
            text += "  " + row + "\n";
        }
    }
    return text;
}

TEST(ServerDocs, TheRouteListIsWhatTheServerRegisters) {
    RouteTable routes;
    AddAllRoutes(routes);
    const std::set<std::string> registered = RegisteredRoutes(routes);
    const std::set<std::string> documented = DocumentedRoutes(ReadSourceFile("docs/server.md"));
    ASSERT_GT(registered.size(), 40u);
    EXPECT_EQ(documented, registered) << "registered but not in docs/server.md:\n"
                                      << Difference(registered, documented) << "in docs/server.md but not registered:\n"
                                      << Difference(documented, registered);
}

TEST(ServerDocs, EveryTesterCommandIsDocumented) {
    RouteTable routes;
    AddAllRoutes(routes);
    const std::string page = ReadSourceFile("docs/server.md");
    for (const auto& [name, help] : routes.AdminHelp()) {
        EXPECT_NE(page.find("vusk-server " + name), std::string::npos) << name;
    }
}

// The worked example of the contributors' guide, as it stands there: a note that each player keeps on the server.
// The guide's blocks must appear here word for word, and the test below runs them.
// --- example: begin
/// A short note of each player's own, kept on the server so that every device reads the same.
constexpr sql::Migration NOTES[] = {
    {"notes", 1, "CREATE TABLE player_notes (user_id BIGINT PRIMARY KEY, note TEXT NOT NULL);"},
};
// --- example: end

// --- example: begin
void AddNoteRoutes(RouteTable& routes) {
    routes.AddPlatform("/user/note/set", SessionUse::Required, [](PlatformCall& call) {
        const std::optional<std::string> note = call.Msg()["note"].AsString();
        if (!note || note->size() > 200) {
            return Reply::Fail(PlatformError::Unknown, "The note is missing or too long.");
        }
        call.Db()
            .Prepare("INSERT INTO player_notes (user_id, note) VALUES (?, ?) "
                     "ON CONFLICT (user_id) DO UPDATE SET note = excluded.note")
            .Bind(1, *call.UserId())
            .Bind(2, *note)
            .Run();
        return Reply::Ok();
    });
    routes.AddPlatform(
        "/user/note/get", SessionUse::Required,
        [](PlatformCall& call) {
            sql::Statement& read = call.Db().Prepare("SELECT note FROM player_notes WHERE user_id = ?");
            read.Bind(1, *call.UserId());
            JsonObject reply;
            reply["note"] = JsonValue(read.Step() ? read.Text(0) : std::string());
            read.Reset();
            return Reply::Ok(std::move(reply));
        },
        Access::ReadsOnly);
}
// --- example: end

TEST(ServerDocs, TheGuidesExampleIsThisFile) {
    const std::string guide = ReadSourceFile("CONTRIBUTING.md");
    const std::string self = ReadSourceFile("tests/server/RouteDocsTest.cpp");
    const std::size_t section = guide.find("## Adding a route to the server");
    ASSERT_NE(section, std::string::npos);
    const std::size_t sectionEnd = guide.find("\n## ", section + 1);
    const std::string text = guide.substr(section, sectionEnd - section);

    int blocks = 0;
    for (std::size_t at = text.find("```cpp\n"); at != std::string::npos; at = text.find("```cpp\n", at)) {
        at += 7;
        const std::size_t end = text.find("```", at);
        ASSERT_NE(end, std::string::npos);
        // The guide indents its blocks under their steps.
        std::string block;
        std::istringstream lines(text.substr(at, end - at));
        for (std::string line; std::getline(lines, line);) {
            block += (line.starts_with("   ") ? line.substr(3) : line) + "\n";
        }
        block.erase(block.find_last_not_of(" \n") + 1);
        block += "\n";
        EXPECT_NE(self.find(block), std::string::npos) << "CONTRIBUTING.md's example is not the tested one:\n" << block;
        at = end + 3;
        ++blocks;
    }
    EXPECT_EQ(blocks, 2);
}

class RouteExample : public ::testing::TestWithParam<sql::Backend> {};

TEST_P(RouteExample, TheGuidesRouteServesItsPlayerAlone) {
    VUSK_NEED_BACKEND(GetParam());
    TestStore store(GetParam());
    sql::Database database(store.GetLocation());
    const Envelopes envelopes;
    ServerSettings settings;
    settings.secrets = envelopes.Secrets();
    Server server(settings, database);
    AddAllRoutes(server.Routes());
    AddNoteRoutes(server.Routes());
    const std::unique_ptr<sql::Connection> db = sql::Connect(store.GetLocation());
    sql::Migrate(*db, NOTES);

    const auto post = [&server](const std::string& path, const std::string& body) {
        HttpRequest request;
        request.method = "POST";
        request.path = path;
        request.body = body;
        request.remoteAddress = "127.0.0.1";
        HttpResponse response;
        server.Handle(request, response);
        return JSON::Deserialise(response.body);
    };
    const std::string first = CreateSession(*db, 1, std::chrono::hours(1));
    const std::string second = CreateSession(*db, 2, std::chrono::hours(1));

    JsonObject note;
    note["note"] = JsonValue("the east wing floods");
    EXPECT_TRUE(post("/user/note/set", envelopes.Body(note, first))["error"].IsNull());
    EXPECT_EQ(post("/user/note/get", envelopes.Body({}, first))["note"].AsString(), "the east wing floods");
    EXPECT_EQ(post("/user/note/get", envelopes.Body({}, second))["note"].AsString(), "");
    EXPECT_EQ(post("/user/note/set", envelopes.Body({}, first))["error"]["code"].AsInt(), 1000);
    EXPECT_EQ(post("/user/note/get", envelopes.Body())["error"]["code"].AsInt(), 1100);
}

INSTANTIATE_TEST_SUITE_P(Server, RouteExample, ::testing::Values(sql::Backend::Sqlite, sql::Backend::Postgres),
                         test::BackendName);

} // namespace
} // namespace vusk::server
