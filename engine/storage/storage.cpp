#include "engine/storage/storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
    return writeAtomically(m_folder, name, dumpRecord(record) + "\n");
}

bool Storage::writeDocument(const std::string& fileName, const std::string& text) {
    if (m_folder.empty()) {
        m_lastError = "no storage folder";
        return false;
    }
    const fs::path documents = m_folder / "Documents";
    std::error_code ec;
    fs::create_directories(documents, ec);
    if (ec) {
        m_lastError = "cannot make " + documents.string() + ": " + ec.message();
        return false;
    }
    return writeAtomically(documents, fileName, text);
}

bool Storage::writeAtomically(const fs::path& folder, const std::string& name, const std::string& text) {
    const fs::path path = folder / name;
    const fs::path temp = folder / (name + ".tmp");
    auto fail = [&](const char* what) {
        m_lastError = std::string(what) + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written) {
        errno = savedErrno;
        return fail("write");
    }
    if (m_beforeRename && !m_beforeRename()) {
        m_lastError = "interrupted before the rename";
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");
    syncFolder(folder);
    return true;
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
    if (ec) console::print("storage: cannot make " + documents.string() + ": " + ec.message());
    return documents / fileName;
}

TextFile::~TextFile() { close(); }

bool TextFile::open(const fs::path& path) {
    close();
    m_failed = false;
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) console::print("storage: cannot open " + path.string() + ": " + std::strerror(errno));
    return m_file != nullptr;
}

bool TextFile::write(const std::string& text) {
    if (!m_file) return false;
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size()) m_failed = true;
    return !m_failed;
}

bool TextFile::close() {
    if (!m_file) return false;
    bool ok = std::fflush(m_file) == 0 && !std::ferror(m_file) && !m_failed;
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    return ok;
}

}  // namespace engine::storage
