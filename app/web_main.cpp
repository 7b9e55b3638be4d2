// The web player: the program's screens over the web back end, reading the novels that the page
// fetched into novels/ of its file system. Bookmarks go to saves/ there, for the page's visit.

#include <unistd.h>

#include "app/program_screens.h"
#include "core/engine.h"
#include "platform/backend.h"
#include "platform/kit_services.h"
#include "platform/kit_settings.h"
#include "platform/web/web_backend.h"

int main() {
    if (chdir("/") != 0) {
        return 1;
    }
    const KitServices services(desktop_kit_settings());
    WebBackend backend;
    set_backend(&backend);
    ProgramScreens screens("saves");
    Engine engine(screens);
    engine.run();
    return 0;
}
