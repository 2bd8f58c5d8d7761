#pragma once

// Every record kind of the store, for code that needs them all.
#include "product.h"
#include "billingitemcollection.h"
#include "purchasecollection.h"
#include "creditcollection.h"
#include "supplier.h"
#include "clientcollection.h"
#include "categorycollection.h"
#include "profitcollection.h"
#include "recepiecollection.h"
#include "zakatcollection.h"
#include "worker.h"
#include "workerattendance.h"
#include "cashiersession.h"
#include "storecollection.h"
