// notePreview on any note text: one line, at most 30 user-perceived characters of the note's
// first line and "..." when that line is longer, never a character cut in half.

#include "notes/NoteText.h"

#include "FuzzCheck.h"

namespace {

constexpr qsizetype shownCharacters = 30;
const QString ellipsis = QStringLiteral("...");

void checkContent(const QString& content)
{
    const QString preview = NoteText::notePreview(content);
    const QString firstLine = content.section(u'\n', 0, 0);

    FUZZ_CHECK(!preview.contains(u'\n'), content);
    FUZZ_CHECK(Fuzz::graphemeCount(preview) <= shownCharacters + ellipsis.size(), content);

    const qsizetype cut = Fuzz::endOfGraphemes(firstLine, shownCharacters);
    if (cut == -1 || cut == firstLine.size())
        FUZZ_CHECK(preview == firstLine, content);
    else
        FUZZ_CHECK(preview == firstLine.first(cut) + ellipsis, content);

    // Only the first line counts: whatever follows a line feed changes nothing.
    FUZZ_CHECK(NoteText::notePreview(content + QStringLiteral("\nmore")) == preview, content);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkContent(Fuzz::utf8Text(data, size));
    checkContent(Fuzz::utf16Text(data, size));
    return 0;
}
