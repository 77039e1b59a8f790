/*
 * Maps each kind of save trouble to a fixed sentence for the player, and None to an empty one.
 */
#include "platform/store/store.h"

namespace fb {

std::string saveTroubleText(SaveTrouble trouble) {
    switch (trouble) {
        case SaveTrouble::None:
            return "";
        case SaveTrouble::DiskFull:
            return "Progress can't be saved: the disk is full";
        case SaveTrouble::ReadOnly:
            return "Progress can't be saved: the save can't be written to";
        case SaveTrouble::InUse:
            return "Progress can't be saved: another program is using the save";
        case SaveTrouble::StorageFull:
            return "Progress can't be saved: the browser's storage is full";
        case SaveTrouble::Other:
            return "Progress can't be saved right now";
    }
    // A value matching no case, such as a cast integer, ends here; without this line the function
    // would end without a result.
    return "Progress can't be saved right now";
}

}  // namespace fb
