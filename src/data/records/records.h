#pragma once

// Every record kind of the store, for code that needs them all.
#include "billingitemcollection.h"
#include "cashiersession.h"
#include "categorycollection.h"
#include "clientcollection.h"
#include "creditcollection.h"
#include "product.h"
#include "profitcollection.h"
#include "purchasecollection.h"
#include "recepiecollection.h"
#include "storecollection.h"
#include "supplier.h"
#include "worker.h"
#include "workerattendance.h"
#include "zakatcollection.h"
