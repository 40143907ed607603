#pragma once

class QLabel;
class QSqlRecord;

namespace components::vivaz {

// A contact's linked photo (its photloc field) decoded at the size of image and
// stretched into it; where there is none, or it is not there or will not open, image
// is emptied and hidden and missing says so in its place.
void showContactPhoto(const QSqlRecord &contact, QLabel *image, QLabel *missing);

}  // namespace components::vivaz
