/*
 * Reads and writes whole files as raw bytes, and lists folders. A write goes to a draft beside its
 * target and is then renamed over it.
 */
#include "programs/bake/Files.h"

#include "programs/bake/BakeError.h"

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace vusk::bake {

std::string ReadFile(const Path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        throw BakeError(file, error.message());
    }
    std::string bytes(size, '\0');
    // A file that shrank since its size was taken fails here, as a short read sets the stream's
    // fail state.
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
        throw BakeError(file, "cannot be read");
    }
    return bytes;
}

void WriteFile(const Path& file, std::string_view bytes) {
    // A bare name such as "a.bin" has an empty parent until it is made absolute.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());

    // The thread's number is unique on the machine, so two bakers that share a cache never share a draft.
    const Path draft = file.string() + ".draft" + std::to_string(gettid());
    std::ofstream stream(draft, std::ios::binary);
    stream.write(bytes.data(), std::ssize(bytes));
    // Closing flushes the buffer, so a full disk may show only now; the check must follow it.
    stream.close();
    if (!stream) {
        std::filesystem::remove(draft);
        throw BakeError(file, "cannot be written");
    }
    std::filesystem::rename(draft, file);
}

std::vector<Path> FindFiles(const Path& folder, std::string_view extension) {
    std::vector<Path> files;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == extension) {
                files.push_back(entry.path());
            }
        }
    }
    // Directory iteration has no specified order.
    std::ranges::sort(files);
    return files;
}

} // namespace vusk::bake
