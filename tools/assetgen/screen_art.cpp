/*
 * Appends the jobs of each screen family to the shared list in turn; the inputs are not needed, so
 * that parameter stays unnamed.
 */
#include "tools/assetgen/registry.h"
#include "tools/assetgen/screens/screen_jobs.h"

namespace assetgen {

void addScreenArt(Jobs& jobs, const Inputs&) {
    screens::addIntroArt(jobs);
    screens::addWorldMapArt(jobs);
    screens::addLevelPathArt(jobs);
    screens::addGarageArt(jobs);
    screens::addResultArt(jobs);
    screens::addEditorArt(jobs);
    screens::addDialogArt(jobs);
}

}  // namespace assetgen
