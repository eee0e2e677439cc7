/*
 * Maps a settings folder to the matching store path of ImportPaths.
 */
#include "import/import_paths.h"

namespace pelko {

const std::string& ImportPaths::store_folder(Folder folder) const {
    // Static, so the reference returned for folders without a store path stays valid after the
    // call.
    static const std::string kNone;
    switch (folder) {
        case Folder::den1_folder:
            return den1_folder;
        case Folder::den2_folder:
            return den2_folder;
        case Folder::sei1_folder:
            return sei1_folder;
        case Folder::sei2_folder:
            return sei2_folder;
        case Folder::uma_folder:
            return uma_folder;
        case Folder::kis_folder:
            return kis_folder;
        case Folder::program_folder:
        case Folder::archive_folder:
        case Folder::work_folder:
        case Folder::help_folder:
            break;
    }
    // Also reached for a value outside the listed cases.
    return kNone;
}

}  // namespace pelko
