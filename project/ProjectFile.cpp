/*
 * Loads a project file into book settings and saves settings back, reporting failures as message
 * text. Loading reads, parses, then checks that the files the settings name exist; a missing one
 * is listed and does not fail the load. Both directions hand the project's folder to the format
 * code.
 */
#include "project/ProjectFile.h"

#include "engine/FileBytes.h"
#include "project/ProjectFormat.h"
#include "project/ProjectPaths.h"
#include "project/WholeFileReplacement.h"

#include <filesystem>

namespace scrivlet {

namespace {

bool isMissing(const std::string& path)
{
    std::error_code error;
    // A path that cannot be checked, as in a folder without access, counts as missing instead of
    // throwing.
    return !std::filesystem::exists(path, error);
}

} // namespace

ProjectLoad openProjectFile(const std::string& path)
{
    ProjectLoad load;
    std::string text;
    if (const std::error_code error = readRegularFile(path, text)) {
        load.error = "Cannot read " + path + ": " + error.message() + ".";
        return load;
    }
    ProjectRead read = parseProject(text, projectFolder(path));
    if (!read.error.empty()) {
        load.error = path + ", " + read.error;
        return load;
    }
    load.settings = std::move(read.settings);
    load.warnings = std::move(read.warnings);
    for (const std::string& source : load.settings.sourceFiles) {
        if (isMissing(source))
            load.missingSources.push_back(source);
    }
    for (const PictureInclude& picture : load.settings.pictureIncludes) {
        if (isMissing(picture.path))
            load.missingPictures.push_back(picture.path);
    }
    // An empty cover path means no cover is set, so it is not reported.
    if (!load.settings.epub.coverPath.empty() && isMissing(load.settings.epub.coverPath))
        load.missingCover = load.settings.epub.coverPath;
    return load;
}

std::string saveProjectFile(const BookSettings& settings, const std::string& path)
{
    // Formatting comes first, so settings that cannot be written leave the file at 'path'
    // untouched.
    const ProjectText project = formatProject(settings, projectFolder(path));
    if (!project.error.empty())
        return project.error;
    if (const std::error_code error = replaceFileWhole(path, project.text))
        return "Cannot save " + path + ": " + error.message() + ".";
    // An empty string means the save succeeded.
    return {};
}

} // namespace scrivlet
