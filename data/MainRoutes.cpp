/*
 * Hands callers the installed routes, or a shared do-nothing object when none are installed.
 */
#include "data/MainRoutes.h"

namespace {
MainRoutes sink;
MainRoutes* installed = nullptr;
}  // namespace

MainRoutes* MainRoutes::get() {
    return installed ? installed : &sink;
}

void MainRoutes::install(MainRoutes* routes) {
    installed = routes;
}
