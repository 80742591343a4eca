#pragma once

#include "platform/Date.h"

#include <QString>

#include <random>
#include <vector>

// What a generated store holds: notes of a few lines written over the past four weeks, in the
// order they were written, most expiring over the coming week and `expired` of them, spread at
// random over the store, past their date.
struct NoteGeneration {
    int count = 0;
    int expired = 0;
    // The UTF-8 length of every text; 0 for texts of a few lines and of varying length.
    int textBytes = 0;
    // The moment the dates are generated around.
    Date now;
    // Store the application's default options too, as a store the application has opened has.
    bool withDefaultOptions = true;
    unsigned seed = 20240501;
};

struct GeneratedStore {
    // The row keys of the expired notes, ascending.
    std::vector<qint64> expiredKeys;
    // The UTF-8 bytes of every note's text together.
    qint64 textBytes = 0;
};

// Writes a new store at `path`. The application's own container creates the file, so that it is
// exactly the file the application makes (schema, WAL, synchronous=FULL, secure delete); the
// notes are then written in one transaction with plain SQL, which is quick for a million rows.
GeneratedStore generateStore(const QString& path, const NoteGeneration& generation);

// A note's text: a title line and a few items or sentences; `bytes` long in UTF-8 when not 0.
QString generatedNoteText(std::mt19937& random, int bytes = 0);

// A text of about `bytes` bytes in many short lines, as a long note is written.
QString longNoteText(int bytes);

// Copies a closed store file to `to`, replacing any store there, and makes the copy durable, so
// that a later sync of the copy only writes what was changed after the copy.
void copyStore(const QString& from, const QString& to);

// A generated store kept for the whole run of a benchmark program, made on first use: the
// figures and their baselines start from copies of the same file.
struct PreparedStore {
    QString path;
    GeneratedStore contents;
    NoteGeneration generation;
};
const PreparedStore& preparedStore(int count, int expired, int textBytes = 0);

// The moment every generated store of this run is dated around (the time of the first call).
Date benchmarkNow();

// The prepared store of `count` notes with one more, the newest, `bytes` long in many lines.
const PreparedStore& preparedStoreWithLongNote(int count, int bytes);
