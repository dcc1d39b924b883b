/*
 * Stores JSON records as files in one folder, so that a save leaves either the old file or the
 * complete new one under the record's name. Loading reads a bounded amount of text, checks size,
 * depth and shape, and reports a status instead of throwing. Saving goes through TextFile in a
 * fixed order: open a temporary file beside the target, write, flush, rename over the target,
 * flush the folder. The two sides are linked by the set of unreadable names, which loading
 * maintains and saving obeys.
 */
#include "engine/storage/storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/console.h"

namespace engine::storage {

namespace fs = std::filesystem;

namespace {

std::string dumpRecord(const nlohmann::json& value) {
    // With the replace handler, invalid UTF-8 in a string becomes a replacement character; the
    // default handler would make dump() throw.
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A write may take fewer bytes than asked, so the loop moves on by what was accepted and
        // repeats a call that a signal interrupted.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string errnoText() {
    return std::strerror(errno);
}

// The whole of a regular file, at most `limit` + 1 bytes of it. Missing, Unreadable or Corrupt
// in `status` when it cannot be had; Ok otherwise.
LoadStatus readBounded(const fs::path& path, std::size_t limit, std::string& text, std::string& reason) {
    // Non-blocking, so that a pipe in the record's place cannot hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return LoadStatus::Missing;
        reason = errnoText();
        return LoadStatus::Unreadable;
    }
    struct stat st {};
    LoadStatus status = LoadStatus::Ok;
    if (::fstat(fd, &st) != 0) {
        reason = errnoText();
        status = LoadStatus::Unreadable;
    } else if (S_ISDIR(st.st_mode)) {
        reason = "it is a folder";
        // The distinction from Corrupt matters to callers: an Unreadable record blocks later saves
        // under its name, a Corrupt one does not.
        status = LoadStatus::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        status = LoadStatus::Corrupt;
    }
    char buffer[16384];
    // Stops once the text is longer than the limit, which is enough for parseRecord() to reject an
    // oversized file without reading it whole.
    while (status == LoadStatus::Ok && text.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = errnoText();
            status = LoadStatus::Unreadable;
        }
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return status;
}

// The rename itself reaches the disk only with its folder.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Ignored, since the rename has already taken effect and only its durability is in question.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path defaultFolder(const std::string& org, const std::string& app) {
    if (const char* dir = std::getenv("CRESTLINE_DATA_DIR"); dir && *dir) return fs::path(dir);
    char* pref = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!pref) {
        console::print(std::string("storage: no app folder: ") + SDL_GetError());
        // An empty path is how Storage learns that there is nowhere to save.
        return {};
    }
    fs::path folder(pref);
    SDL_free(pref);
    return folder;
}

std::string prettyJson(const nlohmann::json& value) {
    return dumpRecord(value);
}

LoadResult parseRecord(std::string_view text) {
    if (text.size() > kMaxRecordBytes)
        return {LoadStatus::Corrupt, nullptr, "larger than " + std::to_string(kMaxRecordBytes) + " bytes"};
    bool tooDeep = false;
    auto depthCheck = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth >= kMaxRecordDepth) tooDeep = true;  // depth counts the containers around
        return !tooDeep;
    };
    // The false turns exceptions off: malformed text gives a discarded value instead.
    nlohmann::json record = nlohmann::json::parse(text, depthCheck, false);
    // Tested before is_discarded(), because refusing values in the callback can discard the result
    // as well, and the reason would then read as bad JSON.
    if (tooDeep)
        return {LoadStatus::Corrupt, nullptr, "nested deeper than " + std::to_string(kMaxRecordDepth)};
    if (record.is_discarded()) return {LoadStatus::Corrupt, nullptr, "not JSON"};
    if (!record.is_object()) return {LoadStatus::Corrupt, nullptr, "not a JSON object"};
    return {LoadStatus::Ok, std::move(record), {}};
}

Storage::Storage(fs::path folder) : m_folder(std::move(folder)) {
    if (m_folder.empty()) {
        console::print("storage: no folder for saved data; nothing will be kept");
        return;
    }
    std::error_code ec;
    // create_directories() also returns false when the folder already exists, so only the error
    // code tells a failure.
    if (!fs::create_directories(m_folder, ec) && ec)
        console::print("storage: cannot make the folder " + m_folder.string() + ": " + ec.message());
}

LoadResult Storage::loadRecord(const std::string& name) {
    if (m_folder.empty()) return {LoadStatus::Missing, nullptr, {}};
    std::string text;
    LoadResult result;
    result.status = readBounded(m_folder / name, kMaxRecordBytes, text, result.reason);
    if (result.status == LoadStatus::Ok) result = parseRecord(text);
    // Remembered so that saveRecord() does not replace data that may still be intact. A later load
    // with any other result lifts the block.
    if (result.status == LoadStatus::Unreadable)
        m_unreadable.insert(name);
    else
        m_unreadable.erase(name);
    return result;
}

bool Storage::saveRecord(const std::string& name, const nlohmann::json& record) {
    if (m_folder.empty()) {
        m_lastError = "no folder for saved data";
        return false;
    }
    if (m_unreadable.count(name)) {
        m_lastError = "the stored file could not be read, so it is not written over";
        return false;
    }
    const std::string text = dumpRecord(record) + "\n";
    // What could not be loaded again is not written.
    if (text.size() > kMaxRecordBytes) {
        m_lastError = "the record is larger than " + std::to_string(kMaxRecordBytes) + " bytes";
        return false;
    }
    TextFile file;
    // If a step fails the rest are skipped, and the destructor of file removes a temporary file
    // that is still open.
    if (file.open(m_folder / name) && file.write(text) && file.commit(m_beforeRename)) return true;
    m_lastError = file.lastError();
    return false;
}

fs::path Storage::setAside(const std::string& name) {
    const fs::path path = m_folder / name;
    // lstat looks at the name itself, so a link whose target is gone still counts as present.
    struct stat st {};
    if (m_folder.empty() || ::lstat(path.c_str(), &st) != 0) return {};
    for (int n = 1; n <= 10000; ++n) {
        // For save.json the names tried are save.json.corrupt, then save.json.corrupt-2,
        // save.json.corrupt-3 and so on.
        const fs::path aside = m_folder / (name + ".corrupt" + (n == 1 ? "" : "-" + std::to_string(n)));
        // Never over an earlier copy: the rename refuses a taken name.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without that rename: a hard link cannot replace either.
            if (::link(path.c_str(), aside.c_str()) == 0) {
                ::unlink(path.c_str());
                return aside;
            }
            if (errno == EEXIST) continue;
        }
        // Other errors do not depend on the name being taken, so trying further numbers is
        // pointless.
        break;
    }
    console::print("storage: cannot set " + path.string() + " aside: " + errnoText());
    return {};
}

fs::path Storage::documentsPath(const std::string& fileName) const {
    const fs::path documents = m_folder / "Documents";
    std::error_code ec;
    fs::create_directories(documents, ec);
    return documents / fileName;
}

TextFile::~TextFile() {
    abandon();
}

bool TextFile::fail(const char* what) {
    // Reads errno, so it must be called straight after the failing call, before any cleanup that
    // could change it. The failed state lasts until the next open().
    m_lastError = std::string(what) + ": " + std::strerror(errno);
    m_failed = true;
    return false;
}

void TextFile::abandon() {
    // An open descriptor marks a temporary file that is still this object's to delete. After
    // commit() it is -1, so the destructor touches nothing.
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_temp.c_str());
}

namespace {
constexpr const char* kTempMark = ".tmp-";
constexpr std::size_t kTempRandomChars = 6;  // mkostemp's XXXXXX
// A younger file may belong to a save still running in another process, so it is left alone.
constexpr std::time_t kStaleTempS = 60;      // a save takes milliseconds
}  // namespace

void TextFile::removeStaleTemporaries() const {
    const std::string prefix = m_path.filename().string() + kTempMark;
    std::error_code ec;
    const std::time_t now = std::time(nullptr);
    for (fs::directory_iterator it(m_path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // The length must match too: for save.json, save.json.tmp-Ab12Cd qualifies and
        // save.json.tmp-backup1 does not.
        if (entry.size() != prefix.size() + kTempRandomChars || entry.compare(0, prefix.size(), prefix) != 0)
            continue;
        struct stat st {};
        // unlink removes a link itself, never what it points at.
        if (::lstat(it->path().c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && now - st.st_mtime > kStaleTempS)
            ::unlink(it->path().c_str());
    }
}

bool TextFile::open(const fs::path& path) {
    abandon();
    m_failed = false;
    m_path = path;
    removeStaleTemporaries();
    // The temporary name is in the target's own folder because a rename cannot cross file systems.
    std::string name = path.string() + kTempMark + std::string(kTempRandomChars, 'X');
    // Created exclusively under a name of its own: a link planted beside the file is never
    // followed, and another process's save never shares the file.
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0) return fail("open");
    m_temp = name;
    // The mask can be read only by setting it, so it is put back at once. mkostemp creates the
    // file for its owner alone; a mask of 022 widens that to 0644, while 077 keeps it at 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, 0644 & ~mask);
    return true;
}

bool TextFile::write(const std::string& text) {
    if (m_fd < 0) {
        // After a failure the message of the first error is kept.
        if (!m_failed) m_lastError = "not open";
        return false;
    }
    if (m_failed) return false;
    return writeAll(m_fd, text) || fail("write");
}

bool TextFile::close() {
    return commit(nullptr);
}

bool TextFile::commit(const std::function<bool()>& beforeRename) {
    if (m_fd < 0) {
        if (!m_failed) m_lastError = "not open";
        return false;
    }
    // The content must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (!m_failed && ::fsync(m_fd) != 0) fail("write");
    // Closed even after a failure, so the descriptor does not leak; an error reported here also
    // cancels the rename.
    if (::close(m_fd) != 0 && !m_failed) fail("write");
    m_fd = -1;
    if (m_failed) {
        ::unlink(m_temp.c_str());
        return false;
    }
    if (beforeRename && !beforeRename()) {
        // As a crash at this moment would: the temporary file stays, the old file is whole.
        m_lastError = "interrupted before the rename";
        return false;
    }
    // Replaces the old file in one step, so a reader opening the name gets either the old content
    // or the new.
    if (::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        // The message is taken before unlink, which could overwrite errno.
        fail("rename");
        ::unlink(m_temp.c_str());
        return false;
    }
    syncFolder(m_path.parent_path());
    return true;
}

}  // namespace engine::storage
