#include "engine/storage/storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/console.h"

namespace engine::storage {

namespace fs = std::filesystem;

namespace {

std::string dumpRecord(const nlohmann::json& value) {
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself reaches the disk only with its folder.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
        return {};
    }
    fs::path folder(pref);
    SDL_free(pref);
    return folder;
}

std::string prettyJson(const nlohmann::json& value) { return dumpRecord(value); }

Storage::Storage(fs::path folder) : m_folder(std::move(folder)) {
    std::error_code ec;
    if (m_folder.empty() || (!fs::create_directories(m_folder, ec) && ec))
        console::print("storage: cannot use the folder " + m_folder.string() + ": " + ec.message());
}

LoadResult Storage::loadRecord(const std::string& name) const {
    fs::path path = m_folder / name;
    std::error_code ec;
    if (m_folder.empty() || !fs::exists(path, ec)) return {LoadStatus::Missing, nullptr};
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        return {LoadStatus::Corrupt, nullptr};
    }
    nlohmann::json record = nlohmann::json::parse(text.str(), nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        return {LoadStatus::Corrupt, nullptr};
    }
    return {LoadStatus::Ok, std::move(record)};
}

bool Storage::saveRecord(const std::string& name, const nlohmann::json& record) {
    if (m_folder.empty()) {
        m_lastError = "no storage folder";
        return false;
    }
    TextFile file;
    if (file.open(m_folder / name) && file.write(dumpRecord(record) + "\n") && file.commit(m_beforeRename)) return true;
    m_lastError = file.lastError();
    return false;
}

bool Storage::setAside(const std::string& name) {
    const fs::path path = m_folder / name;
    std::error_code ec;
    if (m_folder.empty() || !fs::exists(path, ec)) return false;
    fs::rename(path, m_folder / (name + ".corrupt"), ec);
    if (ec) {
        console::print("storage: cannot set " + path.string() + " aside: " + ec.message());
        return false;
    }
    return true;
}

fs::path Storage::documentsPath(const std::string& fileName) const {
    const fs::path documents = m_folder / "Documents";
    std::error_code ec;
    fs::create_directories(documents, ec);
    return documents / fileName;
}

TextFile::~TextFile() { abandon(); }

bool TextFile::fail(const char* what) {
    m_lastError = std::string(what) + ": " + std::strerror(errno);
    m_failed = true;
    return false;
}

void TextFile::abandon() {
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_temp.c_str());
}

bool TextFile::open(const fs::path& path) {
    abandon();
    m_failed = false;
    m_path = path;
    m_temp = path;
    m_temp += ".tmp";
    m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return m_fd >= 0 || fail("open");
}

bool TextFile::write(const std::string& text) {
    if (m_fd < 0) {
        if (!m_failed) m_lastError = "not open";
        return false;
    }
    if (m_failed) return false;
    return writeAll(m_fd, text) || fail("write");
}

bool TextFile::close() { return commit(nullptr); }

bool TextFile::commit(const std::function<bool()>& beforeRename) {
    if (m_fd < 0) {
        if (!m_failed) m_lastError = "not open";
        return false;
    }
    if (!m_failed && ::fsync(m_fd) != 0) fail("write");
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
    if (::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        fail("rename");
        ::unlink(m_temp.c_str());
        return false;
    }
    syncFolder(m_path.parent_path());
    return true;
}

}  // namespace engine::storage
