#pragma once
/// Records: JSON objects kept as files in the app's own storage folder, one file per record
/// name, between runs. The documents folder of the tools is "Documents" inside the same folder.
///
/// A save is atomic: the record goes to a temporary file in the same folder, is flushed to the
/// disk, and only then renamed over the old file, so a crash or a full disk leaves either the
/// old record or the new one, whole. Numbers come back exactly as saved (84.6 stays 84.6).
///
/// Main thread only; one Storage per folder.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::storage {

enum class LoadStatus {
    Ok,       ///< the record is in LoadResult::record
    Missing,  ///< no file under that name
    Corrupt,  ///< a file that cannot be read as a JSON object
};

struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    nlohmann::json record;  ///< the object when Ok, null otherwise
};

/// The storage folder: the environment variable CRESTLINE_DATA_DIR when set, otherwise SDL's
/// per-user folder for the app (~/.local/share/<org>/<app>/). Empty when neither can be had.
std::filesystem::path defaultFolder(const std::string& org, const std::string& app);

/// Pretty-printed JSON (two-space indent) for log lines; never throws, bad UTF-8 is replaced.
std::string prettyJson(const nlohmann::json& value);

class Storage {
public:
    /// Uses the folder, creating it when missing. When it cannot be made every load reports
    /// Missing and every save fails.
    explicit Storage(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return m_folder; }

    LoadResult loadRecord(const std::string& name) const;
    /// Writes the whole record under the name, replacing the old file; false when it could
    /// not be written, and then the old file is untouched.
    /// Prints nothing: the caller reports, with lastError() for the reason.
    bool saveRecord(const std::string& name, const nlohmann::json& record);
    /// Why the last failed save failed.
    const std::string& lastError() const { return m_lastError; }
    /// Renames a (corrupt) record's file to "<name>.corrupt", replacing an older one, so that
    /// a fresh record can be saved without losing what was there. False when there is none.
    bool setAside(const std::string& name);

    /// Full path of a file in the documents folder, which is created when missing.
    std::filesystem::path documentsPath(const std::string& fileName) const;
    /// Writes a whole text file into the documents folder (created when missing), atomically as
    /// a record: either the old file or the new one stands afterwards, whole. False when it could
    /// not be written; prints nothing (lastError() says why).
    bool writeDocument(const std::string& fileName, const std::string& text);

    /// For tests: runs after the temporary file is written and synced, before the rename.
    /// Returning false abandons the save there, as a crash at that moment would.
    void setBeforeRenameHook(std::function<bool()> hook) { m_beforeRename = std::move(hook); }

private:
    bool writeAtomically(const std::filesystem::path& folder, const std::string& name, const std::string& text);

    std::filesystem::path m_folder;
    std::function<bool()> m_beforeRename;
    std::string m_lastError;
};

/// A text file opened for writing: the documents folder's files. Closed by close() or on
/// destruction.
class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    /// Creates or truncates the file; false when it cannot be opened.
    bool open(const std::filesystem::path& path);
    bool isOpen() const { return m_file != nullptr; }
    /// False when the file is not open or the write failed.
    bool write(const std::string& text);
    /// Flushes and closes; false when anything written was lost.
    bool close();

private:
    std::FILE* m_file = nullptr;
    bool m_failed = false;
};

}  // namespace engine::storage
