#pragma once
/// Records: JSON objects kept as files in the app's own storage folder, one file per record
/// name, between runs. The documents folder of the tools is "Documents" inside the same folder.
///
/// A save is atomic: the record goes to a temporary file in the same folder, is flushed to the
/// disk, and only then renamed over the old file, so a crash or a full disk leaves either the
/// old record or the new one, whole. Numbers come back exactly as saved (84.6 stays 84.6).
///
/// Main thread only; one Storage per folder.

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

    /// Full path of a file in the documents folder, which is created when missing (when it
    /// cannot be, opening the file tells why).
    std::filesystem::path documentsPath(const std::string& fileName) const;

    /// For tests: runs after the temporary file is written and synced, before the rename.
    /// Returning false abandons the save there, as a crash at that moment would.
    void setBeforeRenameHook(std::function<bool()> hook) { m_beforeRename = std::move(hook); }

private:
    std::filesystem::path m_folder;
    std::function<bool()> m_beforeRename;
    std::string m_lastError;
};

/// A text file written whole: the documents folder's files. What is written goes to a temporary
/// file beside it ("<name>.tmp"), which close() syncs and renames over the file, so the file is
/// either the old one or the new one, never a part. A file not closed (destroyed while open, or
/// reopened) is abandoned and the old one stays. Prints nothing: lastError() tells why a call
/// failed.
class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    /// Starts a new content for the file; false when its temporary file cannot be made.
    bool open(const std::filesystem::path& path);
    bool isOpen() const { return m_fd >= 0; }
    /// False when the file is not open or this or an earlier write failed.
    bool write(const std::string& text);
    /// Puts what was written in place of the file; false, with the old file untouched, when
    /// the file was not open or anything written was lost.
    bool close();
    /// Why the last failed call failed.
    const std::string& lastError() const { return m_lastError; }

private:
    friend class Storage;
    bool commit(const std::function<bool()>& beforeRename);
    void abandon();
    bool fail(const char* what);

    int m_fd = -1;
    bool m_failed = false;
    std::filesystem::path m_path, m_temp;
    std::string m_lastError;
};

}  // namespace engine::storage
