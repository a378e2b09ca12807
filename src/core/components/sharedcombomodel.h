#pragma once

class QAbstractItemModel;
class QComboBox;

// Lets an editable combo box offer a list model that other combo boxes share (a pick list, the
// customers, the products). The operator's text stays as typed when the list is read again, and
// nothing typed is added to the shared list.
void ShareComboModel(QComboBox *combo, QAbstractItemModel *model);
