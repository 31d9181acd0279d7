#include "catalogue/ui/CatalogueNavigator.h"

CatalogueNavigator& CatalogueNavigator::instance()
{
    static CatalogueNavigator navigator;
    return navigator;
}
