#pragma once
// The layout of the key dialogs and the small input dialogs, read from the current skin each time
// one opens: where the caption, the field, the modifier boxes and the three buttons stand, and
// the size and colour of their texts. Text sizes step up from the dialog's base size: the caption
// by 5, the field by 3, the buttons by 1; the boxes take the base size.

#include <string_view>

#include "app/skin_layout.h"

namespace zelt {

// The combination-key dialog: lbl_Assembly, Edt_Assembly, CB_Ctrl, CB_Shift, CB_Alt, CB_Win,
// IB_Confirm, IB_Cancel (Clear) and IB_Close, from Size_J, Color_K, Color_K_AK, AKT, AKC, MK_C,
// MK_S, MK_A, MK_W, AK_Cfm, AK_Clear and AK_Close.
SkinLayout CombinationKeyDialogSkin(const SkinFile& skin);

// The single-key, name, delay and value dialogs: the title `caption`, the input field `field`,
// IB_Confirm, IB_Cancel (Clear) and IB_Close, from Size_L, Color_L, Color_L_MN, MNT, MNC, MN_Cfm,
// MN_Clear and MN_Close.
SkinLayout InputDialogSkin(const SkinFile& skin, std::string_view caption, std::string_view field);

}  // namespace zelt
