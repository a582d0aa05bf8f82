// Icon pictures from the module's resources, for windows and image lists.
#pragma once

#include <afxcmn.h>

// The module's icon resource id at size x size pixels (shared, not to be
// destroyed); null where there is none.
HICON LoadIconOfSize(HINSTANCE module, UINT id, int size);

// Adds the picture of the icon resource id at size x size to the list and
// returns its index, -1 on failure. A picture whose every pixel is wholly
// opaque or wholly clear, as its mask says, goes in straight from the
// resource's colour and mask bits: what the list makes of the loaded icon,
// without loading it. Any other goes in through the loaded icon.
int AddIconPicture(CImageList& list, HINSTANCE module, UINT id, int size);
