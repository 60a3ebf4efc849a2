/*
 * Reads the two version texts from the info file; a missing file is parsed as empty text, so both
 * versions come out empty.
 */
#include "host/version_file.h"

#include "base/files.h"
#include "base/global_opt.h"

LocalVersion readLocalVersion() {
    const auto file = findResource("info/info.xml");
    return parseVersionFile(file ? readFile(*file) : "");
}

LocalVersion parseVersionFile(std::string_view text) {
    return {ZEKGlobalOpt::GetStrFormXml("package_ver", text).value_or(""),
            ZEKGlobalOpt::GetStrFormXml("update_ver", text).value_or("")};
}
