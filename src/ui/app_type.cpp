/*
 * Compares the host's app type with the TV one; a host without that function counts as no TV.
 */
#include "ui/app_type.h"

#include "host/common_sdk.h"
#include "ui/key_controller.h"

bool isTVTypeApp() {
    const auto& appType = CommonSDK().sdkGetAppType;
    return appType && appType() == ZQKeyController::APP_TYPE_TV;
}
