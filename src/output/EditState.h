#pragma once
// The states of a detail page and the one rule for the buttons of its tool bar.

enum class EditState { Browsing, Adding, Modifying };

inline bool IsEditing(EditState state) { return state != EditState::Browsing; }

// 增加, 修改, 保存, 删除, 取消, 返回.
struct DetailButtons {
    bool add, modify, save, remove, cancel, back;
};

// Browsing: everything but 保存; adding and modifying: 保存, 取消 and 返回 only.
constexpr DetailButtons DetailButtonsFor(EditState state)
{
    const bool browsing = state == EditState::Browsing;
    return {browsing, browsing, !browsing, browsing, true, true};
}

// Asked when a window closes while a record is being added or modified.
inline const char *kSaveChangesText = "数据已修改，是否保存？";
