#pragma once
// CRowListDoc: the document of the single-document window. It holds no data
// (the channel tables are in cf::ChannelStore) and never reads or writes a
// file itself; it keeps only a modified flag that nothing sets.

class CRowListDoc {
public:
    bool isModified() const { return modified_; }

private:
    bool modified_ = false;
};
