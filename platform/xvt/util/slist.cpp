// String lists: a doubly linked list of copied strings with a data word each.
// Elements are the nodes themselves, so a handle stays valid until its
// element is removed or the list destroyed.
#include <cstdio>
#include <string>

#include "platform/xvt/xvt.h"

namespace {

// Callers hold opaque handles that are cast back to the list and node structures here. Calls that
// take a list handle first check its mark against this value and answer false, null or zero when
// it does not match. Insertions go through one linking routine, which keeps head, tail and count
// in step; removal does the same unlinking by hand. Positions and membership are found by walking
// from the head, so their cost grows with the list.
constexpr uint32_t kSlistMagic = 0x534C5354u;  // "SLST"

struct Node {
    std::string text;
    long data;
    Node* prev;
    Node* next;
};

struct List {
    uint32_t magic = kSlistMagic;
    Node* head = nullptr;
    Node* tail = nullptr;
    int count = 0;
};

List* as_list(SLIST s) {
    auto* l = reinterpret_cast<List*>(s);
    return l && l->magic == kSlistMagic ? l : nullptr;
}
Node* as_node(SLIST_ELT e) { return reinterpret_cast<Node*>(e); }
SLIST_ELT as_elt(Node* n) { return reinterpret_cast<SLIST_ELT>(n); }

// Compares addresses only and never reads through n, so a node of another list can be tested
// before its links are used.
bool contains(List* l, Node* n) {
    for (Node* p = l->head; p; p = p->next)
        if (p == n) return true;
    return false;
}

// Inserts a new node after `after` (at the front when null).
Node* insert_after(List* l, Node* after, const char* text, long data) {
    // The new node gets both its links first, then its neighbours are pointed at it. In an empty
    // list both links are null, so head and tail each become the new node.
    Node* n = new Node{text ? text : "", data, after, after ? after->next : l->head};
    if (n->next)
        n->next->prev = n;
    else
        l->tail = n;
    if (after)
        after->next = n;
    else
        l->head = n;
    ++l->count;
    return n;
}

// Only the sign of the result matters to the caller.
int compare(const std::string& a, const char* b, bool case_sensitive) {
    return case_sensitive ? a.compare(b) : xvt_str_compare_ignoring_case(a.c_str(), b);
}

}  // namespace

SLIST xvt_slist_create(void) { return reinterpret_cast<SLIST>(new List); }

void xvt_slist_destroy(SLIST s) {
    List* l = as_list(s);
    if (!l) return;
    for (Node* n = l->head; n;) {
        // The link has to be read before the node holding it is freed.
        Node* next = n->next;
        delete n;
        n = next;
    }
    l->magic = 0;
    delete l;
}

BOOLEAN xvt_slist_is_valid(SLIST s) { return as_list(s) ? TRUE : FALSE; }

int xvt_slist_count(SLIST s) {
    List* l = as_list(s);
    return l ? l->count : 0;
}

BOOLEAN xvt_slist_add_at_elt(SLIST s, SLIST_ELT elt, const char* text, long data) {
    List* l = as_list(s);
    if (!l || !text) return FALSE;
    Node* after = as_node(elt);
    if (after && !contains(l, after)) return FALSE;
    insert_after(l, after, text, data);
    return TRUE;
}

BOOLEAN xvt_slist_add_at_pos(SLIST s, int pos, const char* text, long data) {
    List* l = as_list(s);
    if (!l || !text) return FALSE;
    // A position equal to the count also lands here. In an empty list the tail is null, which
    // inserts at the front.
    if (pos < 0 || pos >= l->count) {
        insert_after(l, l->tail, text, data);
        return TRUE;
    }
    Node* after = nullptr;
    // Stops on the node before the wanted position: for 2 the first step reaches the head and the
    // second its successor, so the new node gets index 2. For 0 nothing runs and null means the
    // front.
    for (int i = 0; i < pos; ++i) after = after ? after->next : l->head;
    insert_after(l, after, text, data);
    return TRUE;
}

SLIST_ELT xvt_slist_add_sorted(SLIST s, const char* text, long data, BOOLEAN unique, BOOLEAN case_sensitive) {
    List* l = as_list(s);
    if (!l || !text) return nullptr;
    Node* after = nullptr;
    // Relies on the list already being in order under the same case setting. Adding "b" to "a",
    // "b", "c" moves past the equal "b" and stops at "c"; with unique set, the existing "b" is
    // returned and its data word stays as it was.
    for (Node* n = l->head; n; n = n->next) {
        int c = compare(n->text, text, case_sensitive);
        if (c == 0 && unique) return as_elt(n);
        if (c > 0) break;
        after = n;
    }
    return as_elt(insert_after(l, after, text, data));
}

SLIST_ELT xvt_slist_get_first(SLIST s) {
    List* l = as_list(s);
    return l ? as_elt(l->head) : nullptr;
}

SLIST_ELT xvt_slist_get_next(SLIST s, SLIST_ELT elt) {
    if (!as_list(s) || !elt) return nullptr;
    return as_elt(as_node(elt)->next);
}

char* xvt_slist_get(SLIST s, SLIST_ELT elt, long* data) {
    if (!as_list(s) || !elt) return nullptr;
    Node* n = as_node(elt);
    if (data) *data = n->data;
    return n->text.data();
}

// Points into the node itself, so writing through it changes the stored word; it must not be used
// after the element is removed.
long* xvt_slist_get_data(SLIST_ELT elt) { return elt ? &as_node(elt)->data : nullptr; }

SLIST_ELT xvt_slist_get_elt(SLIST s, int index, long* data) {
    List* l = as_list(s);
    // This range check is what lets the walk below follow links without testing for null.
    if (!l || index < 0 || index >= l->count) return nullptr;
    Node* n = l->head;
    for (int i = 0; i < index; ++i) n = n->next;
    if (data) *data = n->data;
    return as_elt(n);
}

BOOLEAN xvt_slist_rem(SLIST s, SLIST_ELT elt) {
    List* l = as_list(s);
    Node* n = as_node(elt);
    if (!l || !n || !contains(l, n)) return FALSE;
    // A missing neighbour means the node was at that end, so head or tail takes over the link.
    // Removing the sole element leaves both null.
    if (n->prev)
        n->prev->next = n->next;
    else
        l->head = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else
        l->tail = n->prev;
    --l->count;
    delete n;
    return TRUE;
}

void xvt_slist_debug(SLIST s) {
    List* l = as_list(s);
    if (!l) {
        std::fprintf(stderr, "slist: invalid\n");
        return;
    }
    std::fprintf(stderr, "slist: %d elements\n", l->count);
    int i = 0;
    for (Node* n = l->head; n; n = n->next, ++i) std::fprintf(stderr, "  %d: \"%s\" %ld\n", i, n->text.c_str(), n->data);
}
