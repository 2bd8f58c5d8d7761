#pragma once

namespace kavorlent {

// Where the store keeps one link as seen from its owner: the forward link's pair of
// tables, read forwards (a link) or backwards (a backlink). Resolved at open.
struct LinkHandle {
    int ownerCollection = -1;
    int targetCollection = -1;
    int table = -1; // the forward link's tables in the store
    bool backward = false; // this is a backlink: the owner is the forward link's target
    bool toMany = false; // as seen from the owner
    bool forwardToMany = false; // the forward link itself

    friend bool operator==(const LinkHandle &, const LinkHandle &) = default;
};

} // namespace kavorlent
