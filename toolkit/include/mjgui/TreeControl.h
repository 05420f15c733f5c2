// Tree controls. Nodes are named by 32-bit handles that stay valid until the node is deleted
// and are never reused; MJ_TREE_NO_NODE (-1) means no node and MJ_TREE_ROOT (0) is the parent
// of top-level nodes. Children appear in insertion order under their parent.
//
// Observers get MJEVENT_CONTROL events (param1 the control id, param2 the node):
//   MJCODE_CLICKED (1)            a node was activated (double click)
//   MJCODE_LIST_SELCHANGE (2)     the user selected a node with the mouse
//   MJCODE_TREE_SELCHANGING (4)   the user selected a node with the keyboard
//   MJCODE_TREE_EXPANDED (8)      the user expanded or collapsed a node
//   MJCODE_TREE_RETURN (16)       Return was pressed on the selected node
// A selection is told once the node is the selection (GetSelectedItem gives it). Changes made
// through the methods below notify nobody.
#pragma once

#include "mjgui/Button.h"
#include "mjgui/Export.h"
#include "mjgui/Window.h"

inline constexpr DWORD MJ_TREE_NO_NODE = 0xFFFFFFFF;
inline constexpr DWORD MJ_TREE_ROOT = 0;

// Tree style word (second style word of Create).
inline constexpr DWORD MJTVS_HASBUTTONS = 0x01;
inline constexpr DWORD MJTVS_HASLINES = 0x02;
inline constexpr DWORD MJTVS_LINESATROOT = 0x04;
inline constexpr DWORD MJTVS_SHOWSELALWAYS = 0x20;

// Image lists: a strip of equal-width images cut from one bitmap.
// Loads the strip from a bitmap resource ID; pixels of maskColor become transparent. Null when
// the bitmap cannot be loaded or is narrower than one image.
extern "C" MJGUI_API HIMAGELIST MJImageListLoad(DWORD resourceId, int imageWidth,
                                                COLORREF maskColor);
// The same from encoded image bytes (PNG).
extern "C" MJGUI_API HIMAGELIST MJImageListFromData(const BYTE* data, size_t size, int imageWidth,
                                                    COLORREF maskColor);
// The same from a bitmap handle (the bitmap is copied).
extern "C" MJGUI_API HIMAGELIST MJImageListFromBitmap(HBITMAP bitmap, int imageWidth,
                                                      COLORREF maskColor);
extern "C" MJGUI_API int MJImageListGetCount(HIMAGELIST list);
extern "C" MJGUI_API void MJImageListDestroy(HIMAGELIST list);

class MJGUI_API CMJTreeControl : public CMJControl {
public:
    CMJTreeControl();
    ~CMJTreeControl() override;
    BOOL Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                DWORD style = MJWS_VISIBLE, DWORD treeStyle = MJTVS_HASBUTTONS | MJTVS_HASLINES);

    // The list is not taken over; it must live while the tree uses it. Null removes it.
    void SetImageList(HIMAGELIST list);
    HIMAGELIST GetImageList() const;

    // Appends a node under parent; returns its handle, MJ_TREE_NO_NODE when parent is unknown.
    // selectedImage -1: the same as image.
    DWORD InsertItem(DWORD parent, LPCSTR text, int image = 0, int selectedImage = -1);
    // Deletes the node and its children.
    BOOL DeleteItem(DWORD node);
    void DeleteAllItems();
    int GetCount() const;

    BOOL SelectItem(DWORD node);  // MJ_TREE_NO_NODE clears the selection
    DWORD GetSelectedItem() const;
    BOOL Expand(DWORD node);
    BOOL Collapse(DWORD node);
    BOOL IsExpanded(DWORD node) const;
    BOOL EnsureVisible(DWORD node);
    // The node at a client point, MJ_TREE_NO_NODE when none.
    DWORD HitTest(const POINT& point) const;
    BOOL GetItemRect(DWORD node, RECT* rect) const;

    int GetItemText(DWORD node, LPSTR buffer, int size) const;
    BOOL SetItemText(DWORD node, LPCSTR text);
    BOOL SetItemImage(DWORD node, int image, int selectedImage = -1);
    int GetItemImage(DWORD node) const;

    DWORD GetRootItem() const;  // first top-level node
    DWORD GetParentItem(DWORD node) const;
    DWORD GetChildItem(DWORD node) const;  // first child (MJ_TREE_ROOT: first top-level node)
    DWORD GetNextSiblingItem(DWORD node) const;

protected:
    void OnAttached() override;
};
