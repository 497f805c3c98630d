/*
 * Records a folder tree as a sorted map from relative path to content, so that a test can take one
 * snapshot before an action and one after it and compare them. Files are held as their full bytes,
 * other entries as a short note in angle brackets. The comparison walks the earlier snapshot, so
 * entries that are new in the later one are not reported; the search by name start finds those.
 */
#include "FolderSnapshot.h"

#include "Bytes.h"
#include "TempDir.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace scrivlet::test {

namespace {

std::string describe(const fs::directory_entry& entry)
{
    std::error_code error;
    // Looks at the link itself, not its target; status() would follow it and the symlink case
    // would not be reached.
    const fs::file_status status = entry.symlink_status(error);
    switch (status.type()) {
    case fs::file_type::regular:
        return readBytes(entry.path().string());
    case fs::file_type::directory:
        return "<folder>";
    case fs::file_type::symlink:
        return "<link to " + fs::read_symlink(entry.path(), error).string() + ">";
    case fs::file_type::fifo:
        return "<fifo>";
    default:
        return "<other>";
    }
}

// Shows the start of 'bytes' and their size: enough to tell one content from another.
std::string brief(const std::string& bytes)
{
    // Counted in bytes before they are made visible: 61 bytes show the first 60 and then "...' (61
    // bytes)".
    constexpr std::size_t shown = 60;
    std::string text(1, '\'');
    text += visible(bytes.substr(0, shown));
    text += bytes.size() <= shown ? "'" : "...' (" + std::to_string(bytes.size()) + " bytes)";
    return text;
}

} // namespace

FolderSnapshot snapshot(const std::string& folder)
{
    FolderSnapshot entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        entries[fs::relative(it->path(), folder).string()] = describe(*it);
    return entries;
}

std::vector<std::string> lostOrChanged(const FolderSnapshot& before, const FolderSnapshot& after)
{
    std::vector<std::string> lines;
    for (const auto& [path, was] : before) {
        const auto now = after.find(path);
        if (now == after.end())
            lines.push_back(path + ": lost");
        else if (now->second != was)
            lines.push_back(path + ": was " + brief(was) + ", now " + brief(now->second));
    }
    return lines;
}

std::vector<std::string> namesStartingWith(const FolderSnapshot& after, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const auto& entry : after) {
        // Tests the last part of the path alone, so matches in subfolders are found too.
        if (fs::path(entry.first).filename().string().starts_with(prefix))
            found.push_back(entry.first);
    }
    return found;
}

} // namespace scrivlet::test
