#include "support/MemoryFileSystem.h"
#include "vorlan/storage/JournalledStore.h"
#include "vorlan/storage/journal/JournalFormat.h"
#include "vorlan/storage/journal/Replay.h"

#include <cstdlib>

using namespace vusk;
using namespace vusk::Vorlan;

namespace {

constexpr const char* KEY = "fuzzing-key";

/// Makes each piece between bars the values of a well-hashed record. No fuzzer would find one by itself, and without it
/// no command would ever run.
Bytes Sign(ByteView input) {
    using namespace JournalFormat;
    HmacSha1 hmac(AsBytes(KEY));
    Bytes file(HEADER.begin(), HEADER.end());
    for (int number = 0; !input.empty(); ++number) {
        const ByteView piece(input.begin(), std::ranges::find(input, '|'));
        input = input.subspan(std::min(piece.size() + 1, input.size()));

        const std::size_t start = file.size();
        file.push_back(RECORD_START);
        file.insert(file.end(), piece.begin(), piece.end());
        file.push_back(VALUES_END);
        file.resize(file.size() + RANDOM_SIZE);
        const Sha1Digest hash = HashRecord(hmac, ByteView(file).subspan(start), number);
        file.push_back(HASH_START);
        file.insert(file.end(), hash.begin(), hash.end());
        file.push_back(RECORD_END);
    }
    return file;
}

/// Whatever the live file held, the store starts and writes a sound file with all that it loaded.
void Load(const Bytes& file) {
    test::MemoryFileSystem files;
    files.Put(StorageFiles::LIVE, file);
    JournalledStore store(files, KEY);
    const Replay saved(files.Content(StorageFiles::LIVE), KEY);
    if (!saved.report.IsIntact() || !saved.report.HasWholeState() ||
        saved.entries.All().size() != store.Entries().All().size()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Load(Bytes(data, data + size));
    Load(Sign({data, size}));
    return 0;
}
