/*
 * Wraps file-system calls so that the failures they check for come back as a false, an empty
 * optional or a reason. The careful path is the atomic write: it fills a temporary file beside the
 * target, flushes it, renames it over the target and flushes the folder. Temporary names carry the
 * writer's process id and a counter, and the two cleanup methods read that id back to tell a dead
 * writer's leftovers from a file still being written. The code that builds the names and the code
 * that parses them must therefore change together.
 */
#include "platform/engine/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace Engine {
namespace fs = std::filesystem;
namespace {
std::atomic<bool> g_failBeforeRename{false};
// Shared by atomic writes and the probe of PrepareWritableFolder; being atomic, it gives calls on
// different threads different numbers.
std::atomic<unsigned> g_tempCounter{0};

// ".<file name>.tmp-": what every temporary file of an atomic write of that file starts with;
// the writing process's id and a counter follow.
std::string TempPrefix(const fs::path& target) {
    // For "data/save.json" this gives ".save.json.tmp-"; the folder is not part of it.
    return "." + target.filename().string() + ".tmp-";
}

bool AllDigits(std::string_view s) {
    // The empty case matters to TempWriter: it rejects "-7" and "1234-", where one of the numbers
    // is missing.
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id when `name` (after `prefix`) is "PID-N".
std::optional<pid_t> TempWriter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix))
        return std::nullopt;
    name.remove_prefix(prefix.size());
    const auto dash = name.find('-');
    // With the prefix gone, "1234-7" has its dash at 4 and yields 1234. At most nine digits are
    // taken, so the largest value, 999999999, fits a 32-bit id and the conversion below cannot
    // overflow.
    if (dash == std::string_view::npos || dash > 9 || !AllDigits(name.substr(0, dash)) ||
        !AllDigits(name.substr(dash + 1)))
        return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// So that a name given or changed in the folder outlives a crash.
void FlushFolder(const fs::path& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

bool ProcessRuns(pid_t pid) {
    // Signal 0 delivers nothing and only checks that the process exists. EPERM means that it
    // exists but belongs to someone else. Zero is excluded because kill would take it as the
    // caller's whole process group.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// Removes the regular files of `folder` for which `writer` names a process id, unless that
// process still runs (it may be writing them now); this process's writes never outlive their
// call. The number removed.
template <typename Writer>
int RemoveTemporaries(const fs::path& folder, Writer writer) {
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened gives an empty range, so the result is then 0.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::optional<pid_t> pid = writer(std::string_view(name));
        if (!pid || !entry.is_regular_file(ec))
            continue;
        if (*pid != ::getpid() && ProcessRuns(*pid))
            continue;
        if (fs::remove(entry.path(), ec))
            ++removed;
    }
    return removed;
}
}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    // An error, such as a parent folder that may not be searched, reads as false here instead of
    // throwing.
    return fs::exists(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks for the state instead of using the result of create_directories, which is false when
    // the folder was already there.
    return fs::is_directory(path, ec);
}

std::optional<std::string> Files::PrepareWritableFolder(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_directory(path, ec))
        return std::string("it is not a folder");
    fs::create_directories(path, ec);
    // Called without `ec`, so the reason that create_directories stored is still there for the
    // message.
    if (!fs::is_directory(path)) {
        const std::string why = ec ? ec.message() : std::string("unknown error");
        return "it cannot be created (" + why + ")";
    }
    // Only a write shows it: permissions, a read-only mount, or a folder that takes no files.
    const std::string probe = (fs::path(path) / (".write-check-" + std::to_string(::getpid()) +
                                                 "-" + std::to_string(g_tempCounter++)))
                                  .string();
    // O_EXCL makes the call fail if the name is already taken, so the probe never opens, and then
    // deletes, a file that was there before.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return "it cannot be written (" + std::string(std::strerror(errno)) + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

std::optional<std::string> Files::ReadAllBytes(const std::string& path) {
    // Plain reads, so that any failure (a folder, an I/O error) is told apart from an empty file.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string data;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // Opening a folder for reading can succeed; the read then fails, and the caller gets an
        // empty optional instead of an empty string.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

bool Files::WriteAllBytes(const std::string& path, const std::string& bytes) {
    // The old content is gone as soon as the file opens, so a failure after this point can leave a
    // shortened file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the check brings out errors of bytes still held in the stream's buffer.
    return static_cast<bool>(out.flush());
}

bool Files::WriteAllBytesAtomic(const std::string& path, const std::string& bytes,
                                std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary file must be in the target's folder, because rename cannot cross file systems.
    const std::string temp = (folder / (TempPrefix(target) + std::to_string(::getpid()) + "-" +
                                        std::to_string(g_tempCounter++)))
                                 .string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("cannot create " + temp + ": " + std::strerror(errno));
    std::size_t written = 0;
    // One write may take only part of the data: if it takes 4 of 10 bytes, the next starts at
    // offset 4 with 6 left.
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Saved first, since close and unlink may change errno.
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("cannot write " + temp + ": " + why);
        }
        written += static_cast<std::size_t>(n);
    }
    // The content must reach the disk before the rename; otherwise a crash could leave the
    // target's name on a file with missing data.
    if (::fsync(fd) != 0) {
        std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("cannot flush " + temp + ": " + why);
    }
    ::close(fd);
    // Leaves the temporary file behind and the target untouched, as a process dying at this point
    // would.
    if (g_failBeforeRename)
        return fail("interrupted before rename");
    // Other processes opening `path` find either the whole old file or the whole new one.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return fail("cannot replace " + path + ": " + why);
    }
    FlushFolder(folder);
    return true;
}

bool Files::MoveAside(const std::string& path, const std::string& newPath, std::string* error) {
    // A hard link cannot replace a file of that name, as a rename would; the old name goes only
    // once the new one stands.
    if (::link(path.c_str(), newPath.c_str()) != 0) {
        if (error != nullptr)
            *error = "cannot name " + path + " " + newPath + ": " + std::strerror(errno);
        return false;
    }
    // If the old name cannot be removed, the new one is withdrawn, so the file does not stay under
    // two names.
    if (::unlink(path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(newPath.c_str());
        if (error != nullptr)
            *error = "cannot move " + path + " aside: " + why;
        return false;
    }
    const fs::path target(newPath);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Flushes the folder of `newPath`, which covers both names when they share it.
    FlushFolder(folder);
    return true;
}

int Files::RemoveLeftoverTemporaries(const std::string& path) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = TempPrefix(target);
    return RemoveTemporaries(folder,
                             [&](std::string_view name) { return TempWriter(name, prefix); });
}

int Files::RemoveLeftoverTemporariesIn(const std::string& folder, std::string_view namePrefix) {
    return RemoveTemporaries(folder, [&](std::string_view name) -> std::optional<pid_t> {
        // ".<file name>.tmp-PID-N", the file's name starting with the prefix.
        const auto tmp = name.rfind(".tmp-");
        // The last ".tmp-" is taken, since a file's own name may contain one. In
        // ".cache_12.tmp-345-6" it is at 9, so the name tested is "cache_12" and the writer is
        // 345. A position below 2 leaves no room for a file name after the dot.
        if (tmp == std::string_view::npos || tmp < 2 || name.front() != '.' ||
            !name.substr(1, tmp - 1).starts_with(namePrefix))
            return std::nullopt;
        return TempWriter(name.substr(tmp), ".tmp-");
    });
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    // False also when there was nothing to delete; an empty folder is removed like a file.
    return fs::remove(path, ec);
}

bool Files::DeleteDirectory(const std::string& path) {
    std::error_code ec;
    return fs::remove_all(path, ec) > 0;
}

std::vector<std::string> Files::List(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        out.push_back(entry.path().string());
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string Files::Combine(const std::string& a, const std::string& b) {
    if (a.empty())
        return b;
    // An absolute `b` replaces `a`: "data" and "x.txt" give "data/x.txt", but "data" and "/x.txt"
    // give "/x.txt".
    return (fs::path(a) / b).string();
}

void Files::SetFailBeforeRename(bool fail) {
    // Stays in force for every later atomic write in the process until it is set back to false.
    g_failBeforeRename = fail;
}

}  // namespace Engine
