#pragma once

class ModelContainer;
class ModelContext;
class SeedingMemory;

// Brings the store to its known base on every start: the default expiration options and accent
// colour pairs are written when missing, and records that repeat one another are merged. Every
// step deals with its own store failures silently; none throws.
void seedDefaultOptions(ModelContainer& container);

void seedExpirationOptions(ModelContext& context);
void removeDuplicateExpirationOptions(ModelContext& context);
// Writes each default pair the store lacks, unless `memory` says it was written before (and so
// was deleted by the user since).
void seedAccentColorOptions(ModelContext& context, SeedingMemory& memory);
void removeDuplicateAccentColorOptions(ModelContext& context);
