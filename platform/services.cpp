/*
 * Holds the installed Services pointer and falls back to a function-local QtServices that is
 * created on first use.
 */
#include "platform/services.h"
#include "platform/qt_services.h"

namespace platform {

namespace {
Services* installed = nullptr;
}

Services& services()
{
    if (installed)
        return *installed;
    static QtServices qtServices;
    return qtServices;
}

Services* setServices(Services* instance)
{
    Services* previous = installed;
    installed = instance;
    return previous;
}

}  // namespace platform
