// Compiled by the layer tests with one layer's include roots only: the include must not be found.
#include ZANDOR_UPWARD_HEADER
