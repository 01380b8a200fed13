#include "vorlan/core/ZipFile.h"

#include <cstdlib>

/// An entry is either refused or comes out at exactly its stated size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vusk::Vorlan::ZipFile zip(vusk::Bytes(data, data + size));
    for (const auto& entry : zip.Entries()) {
        const std::optional<vusk::Bytes> extracted = zip.Extract(entry);
        if (extracted && extracted->size() != entry.UncompressedSize) {
            std::abort();
        }
    }
    return 0;
}
