#pragma once

class ModelContainer;
class ModelContext;

// Brings the store to its known base on every start: the default expiration options and accent
// colour pairs are written when missing, and records that repeat one another are merged. Every
// step deals with its own store failures silently; none throws.
void seedDefaultOptions(ModelContainer& container);

void seedExpirationOptions(ModelContext& context);
void removeDuplicateExpirationOptions(ModelContext& context);
void seedAccentColorOptions(ModelContext& context);
void removeDuplicateAccentColorOptions(ModelContext& context);
