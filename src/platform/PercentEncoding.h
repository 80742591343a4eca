#pragma once

#include <QString>

namespace PercentEncoding {

// `text` with every character outside the set allowed in a URL query written as "%" and two
// upper-case hexadecimal digits per byte of its UTF-8 form. The allowed set is the ASCII letters
// and digits and ! $ & ' ( ) * + , - . / : ; = ? @ _ ~; so a space becomes %20 and a line break
// %0A, while : ? & = @ stay as they are.
QString encodedForUrlQuery(const QString& text);

// `text` as the value of one field of a URL query: as above, and "&", "=", "+" and "?" encoded
// too, so that no value can end its field early or add a field of its own ("AT&T Box" stays one
// device name, not a device "AT" and a field "T Box").
QString encodedForUrlQueryValue(const QString& text);

} // namespace PercentEncoding
