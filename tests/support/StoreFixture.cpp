/*
 * Members are built in declaration order, so the VFS is registered and the clock installed before
 * the store opens through them, and the container is destroyed first.
 */
#include "support/StoreFixture.h"

#include "model/ApplicationSchema.h"
#include "model/Note.h"

StoreFixture::StoreFixture(double now)
    : clock_(Date(now))
    , store_(FaultInjectingVfs::name())
    , container_(std::make_unique<ModelContainer>(applicationSchema(), store_.configuration()))
{
}

StoreFixture::~StoreFixture() = default;

void StoreFixture::reopen()
{
    // The old container is destroyed before the new one opens the same file.
    container_.reset();
    container_ = std::make_unique<ModelContainer>(applicationSchema(), store_.configuration());
}

std::shared_ptr<Note> StoreFixture::addNote(const QString& content, double created, double expires)
{
    auto note = std::make_shared<Note>(QUuid::createUuid(), content, Date(created), Date(expires));
    context().insert(note);
    context().save();
    return note;
}
