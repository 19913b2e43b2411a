/*
 * Finds the shipped property file and the user's own, reads them and combines them into one set of
 * data. The shipped file is required and a fault in it is thrown; a fault in the user's file is
 * only noted in the result.
 */
#include "data_files.h"

#include <cstdlib>
#include <filesystem>

#include "document.h"
#include "file_stamp.h"
#include "suite_install_paths.h"

namespace suite::data {

namespace {

constexpr const char* kFileName = "properties.toml";

std::string ReadFileBytes(const std::string& path)
{
    try {
        document::FileStamp stamp;
        return document::ReadSource(path, stamp);
    } catch (const document::DocumentError& e) {
        // Turned into DataError so that LoadFiles can catch reading and parsing faults of the
        // user's file alike.
        throw DataError(e.what());
    }
}

// An unset variable and an empty one give the same result.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string ShippedDataFile()
{
    namespace fs = std::filesystem;
    const std::string fromEnvironment = Environment("SOLVENTSUITE_DATA");
    if (!fromEnvironment.empty()) return (fs::path(fromEnvironment) / kFileName).string();
    std::error_code ignored;
    const fs::path self = fs::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path() / kDataFolder / kFileName).lexically_normal().string();
}

std::string UserDataFile()
{
    std::string folder = Environment("XDG_DATA_HOME");
    // The XDG rule: a relative XDG_DATA_HOME is ignored.
    if (folder.empty() || folder.front() != '/') {
        const std::string home = Environment("HOME");
        if (home.empty()) return "";
        folder = home + "/.local/share";
    }
    return folder + "/solvent-polymer-calculators/" + kFileName;
}

LoadedData LoadFiles(const std::string& shippedPath, const std::string& userPath)
{
    const PropertyData shipped = Parse(ReadFileBytes(shippedPath), shippedPath);
    // The shipped data are completed on their own first. If the user's file then throws, the
    // assignment below does not happen and this result stands, with the message in userFileError.
    LoadedData loaded{Combine(shipped), ""};
    std::error_code ignored;
    if (userPath.empty() || !std::filesystem::exists(userPath, ignored)) return loaded;
    try {
        loaded.data = Combine(shipped, Parse(ReadFileBytes(userPath), userPath));
    } catch (const DataError& e) {
        loaded.userFileError = e.what();
    }
    return loaded;
}

LoadedData LoadInstalledData() { return LoadFiles(ShippedDataFile(), UserDataFile()); }

}  // namespace suite::data
