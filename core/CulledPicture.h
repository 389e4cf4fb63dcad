#pragma once
// What the scroll culler asks of the picture loader on a list item (the clip items' thumbnail
// loader is one): whether the loader has been started, and letting the decoded picture go while
// the culler has the item switched off, to show it again from the cache when the item comes
// back. The culler finds it on the item object as a component that implements this.
class CulledPicture {
  public:
    virtual ~CulledPicture() = default;

    // True once the item's picture load has been started (the culler then starts it no more).
    virtual bool is_picture_started() const = 0;
    // The item left the band: its picture may be freed.
    virtual void release_picture() = 0;
    // The item came back: show the picture again when it was released (from the cache).
    virtual void restore_picture() = 0;
};
