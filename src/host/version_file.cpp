#include "host/version_file.h"

#include "base/files.h"
#include "base/global_opt.h"

LocalVersion readLocalVersion() {
    const auto file = findResource("info/info.xml");
    const std::string text = file ? readFile(*file) : "";
    return {ZEKGlobalOpt::GetStrFormXml("package_ver", text).value_or(""),
            ZEKGlobalOpt::GetStrFormXml("update_ver", text).value_or("")};
}
