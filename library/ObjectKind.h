#pragma once

// The object kinds a word's group names for the parameter table and the write dialog.
struct ObjectKind
{
    enum : int
    {
        Program = 11,
        Setup = 114,
    };
};
