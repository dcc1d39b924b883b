#pragma once
/// Records: JSON objects kept as files in the app's own storage folder, one file per record
/// name, between runs. The documents folder of the tools is "Documents" inside the same folder.
///
/// A save is atomic: the record goes to a temporary file of its own in the same folder, created
/// exclusively (never through a link planted there), is flushed to the disk, and only then renamed
/// over the old file, so a crash or a full disk leaves either the old record or the new one,
/// whole. Numbers come back exactly as saved (84.6 stays 84.6).
///
/// A record that exists but cannot be read (no permission, an I/O error, a folder in its place)
/// is never written over in the same run: its saves fail, so what it holds is not lost.
///
/// Main thread only; one Storage per folder.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::storage {

enum class LoadStatus {
    Ok,          ///< the record is in LoadResult::record
    Missing,     ///< no file under that name
    Corrupt,     ///< a file whose content is not a record: not a JSON object, beyond the bounds
                 ///< below, or not a regular file (a device, a pipe)
    Unreadable,  ///< a file that is there but cannot be read, for a reason other than its content
};

struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    nlohmann::json record;  ///< the object when Ok, null otherwise
    std::string reason;     ///< why, when Corrupt or Unreadable
};

/// What a record may be: larger files and deeper nesting are Corrupt, so that what is read, kept
/// and written again stays small whatever a file holds.
inline constexpr std::size_t kMaxRecordBytes = 1 << 20;
inline constexpr int kMaxRecordDepth = 32;

/// The content checks of loadRecord on a file's text: Ok with the object, or Corrupt.
LoadResult parseRecord(std::string_view text);

/// The storage folder: the environment variable CRESTLINE_DATA_DIR when set, otherwise SDL's
/// per-user folder for the app (~/.local/share/<org>/<app>/). Empty when neither can be had.
std::filesystem::path defaultFolder(const std::string& org, const std::string& app);

/// Pretty-printed JSON (two-space indent) for log lines; never throws, bad UTF-8 is replaced.
std::string prettyJson(const nlohmann::json& value);

class Storage {
public:
    /// Uses the folder, creating it when missing (one console line says why when it cannot be
    /// had). Without a folder every load reports Missing and every save fails.
    explicit Storage(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return m_folder; }

    /// An Unreadable record's name is remembered: its saves fail for the rest of the run.
    LoadResult loadRecord(const std::string& name);
    /// Writes the whole record under the name, replacing the old file; false when it could
    /// not be written (or would be beyond kMaxRecordBytes), and then the old file is untouched.
    /// Prints nothing: the caller reports, with lastError() for the reason.
    bool saveRecord(const std::string& name, const nlohmann::json& record);
    /// Why the last failed save failed.
    const std::string& lastError() const { return m_lastError; }
    /// Renames a (corrupt) record's file to "<name>.corrupt", or "<name>.corrupt-2", "-3"... when
    /// that is taken: a copy set aside is never replaced. Gives the copy's path; empty when there
    /// was no file or it could not be moved (one console line says why).
    std::filesystem::path setAside(const std::string& name);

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
    std::set<std::string> m_unreadable;
};

/// A text file written whole: the documents folder's files. What is written goes to a temporary
/// file beside it ("<name>.tmp-" and six random characters, created exclusively), which close()
/// syncs and renames over the file, so the file is either the old one or the new one, never a
/// part, and two writers never share a temporary file. A file not closed (destroyed while open,
/// or reopened) is abandoned and the old one stays; temporary files that a crash left behind are
/// removed by a later open once they are a minute old. Prints nothing: lastError() tells why a
/// call failed.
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
    void removeStaleTemporaries() const;

    int m_fd = -1;
    bool m_failed = false;
    std::filesystem::path m_path, m_temp;
    std::string m_lastError;
};

}  // namespace engine::storage
